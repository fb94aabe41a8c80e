// The page in Debian's chromium, each test through the real page served from build-web/ on
// 127.0.0.1, compared where it can be with the terminal program (build/ostov) given the same
// keys on a pipe.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";
import { launchBrowser, openPage, pageDir, repo, screenRows, servePage, waitForRow } from "./page_session.mjs";

const TracedGraphKeys = "\r3\r 2\r5\r3\r7\r0\r3\r4\r0\r";
const TracedGraphFile = "3\n1 2 5\n1 3 7\n2 3 4\n";
// The traced graph's vertices in the 640 x 480 picture.
const TracedVertices = [
  [626, 239],
  [166, 429],
  [166, 49],
];
const Cyan = [0x00, 0xaa, 0xaa];
const White = [0xff, 0xff, 0xff];

let server;
let url;
let browser;
let scratch;

before(async () => {
  ({ server, url } = await servePage());
  browser = await launchBrowser();
  scratch = mkdtempSync(join(tmpdir(), "ostov-web-test-"));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The terminal program with these keys on its keyboard (a pipe), in the scratch folder, in Russian
// unless the locale's variables given choose another language.
function terminalProgram(args, keys, locale = {}) {
  const program = resolve(repo, process.env.OSTOV_BINARY ?? "build/ostov");
  const env = { ...process.env, ...locale };
  for (const name of ["LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"]) if (!(name in locale)) delete env[name];
  const result = spawnSync(program, args, { cwd: scratch, input: keys, encoding: "utf8", env });
  assert.notEqual(result.status, null, `build/ostov did not end: ${result.error ?? result.signal}`);
  return result;
}

const message = (page) => page.textContent("#message");
const runState = (page, state) => page.waitForSelector(`body[data-run="${state}"]`, { state: "attached" });

// Colour counts and probes of a screenshot, decoded by the browser itself.
async function inspectShot(page, shot, { colour, boxes = [] }) {
  return page.evaluate(
    async ({ png, colour, boxes }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, image.width, image.height);
      const is = (at, [r, g, b]) => data[at] === r && data[at + 1] === g && data[at + 2] === b;
      let count = 0;
      for (let at = 0; at < data.length; at += 4) if (is(at, colour)) count++;
      // The share of each box's pixels in the box's colour.
      const shares = boxes.map(({ left, top, size, rgb }) => {
        let hits = 0;
        let all = 0;
        for (let y = Math.round(top); y < Math.round(top + size); y++) {
          for (let x = Math.round(left); x < Math.round(left + size); x++) {
            all++;
            if (is((y * width + x) * 4, rgb)) hits++;
          }
        }
        return hits / all;
      });
      return { share: count / (width * height), shares };
    },
    { png: shot.toString("base64"), colour, boxes },
  );
}

// Whether two PNG files have the same pixels.
async function samePixels(page, first, second) {
  return page.evaluate(
    async (pngs) => {
      const pixels = [];
      for (const png of pngs) {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        pixels.push({ width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data });
      }
      const [a, b] = pixels;
      if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
      for (let i = 0; i < a.data.length; i++) if (a.data[i] !== b.data[i]) return `first difference at pixel ${i >> 2}`;
      return "same";
    },
    [first.toString("base64"), second.toString("base64")],
  );
}

// Where the picture is: the canvas on the page, and the area drawn in it (device pixels).
async function pictureGeometry(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("picture");
    const box = canvas.getBoundingClientRect();
    const [width, height] = canvas.dataset.area.split("x").map(Number);
    return {
      left: box.left,
      top: box.top,
      cssWidth: box.width,
      cssHeight: box.height,
      backingWidth: canvas.width,
      backingHeight: canvas.height,
      area: { width, height },
      ratio: window.devicePixelRatio,
      drawn: canvas.dataset.drawn,
    };
  });
}

// The largest 4k x 3k area above the last row of 80 x 25 cells of a room, as the terminal's.
function expectedArea(width, height) {
  const cellWidth = Math.floor(width / 80);
  const cellHeight = Math.floor(height / 25);
  const k = Math.min(Math.floor((80 * cellWidth) / 4), Math.floor((24 * cellHeight) / 3));
  return { width: 4 * k, height: 3 * k };
}

async function downloadOf(page, click) {
  const [download] = await Promise.all([page.waitForEvent("download"), click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

test("the start screen's rows; Esc ends the run, the new run starts another, Ctrl+C breaks it", async () => {
  const { context, page, errors } = await openPage(browser, url);
  const rows = await waitForRow(page, "ENTER - Вход");
  assert.equal(rows.length, 25);
  assert.match(rows[8], /^ {16}╔═{44}╗/);
  assert.match(rows[9], /║ {5}Поиск минимального оставного дерева {4}║/);
  assert.match(rows[10], /║ {7}в нагруженном связанном графе {8}║/);
  assert.match(rows[20], /^ {24}│ESC - Выход│ {4}│ENTER - Вход│/);
  await page.keyboard.press("Escape");
  await runState(page, "ended");
  // The last screen stays.
  assert.deepEqual(await screenRows(page), rows);
  assert.match(await message(page), /Работа окончена/);
  await page.click("#new-run");
  await runState(page, "running");
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Enter");
  await waitForRow(page, "Введите количество вершин в графе :");
  await page.keyboard.press("Control+C");
  await runState(page, "ended");
  await waitForRow(page, "^C");
  assert.match(await message(page), /Ctrl\+Break/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the traced pass typed key by key: its report, and its picture over the page and gone after the key", async () => {
  const { context, page, errors } = await openPage(browser, url);
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.type(TracedGraphKeys);
  await waitForRow(page, "ENTER - Изобразить");
  await page.keyboard.press("Enter");
  await page.waitForSelector('body[data-picture="shown"]', { state: "attached" });
  const picture = await pictureGeometry(page);
  const scale = picture.area.width / 640 / picture.ratio;
  // A box well inside each disc, beside its number.
  const discs = TracedVertices.map(([x, y]) => ({
    left: picture.left + (x - 8) * scale,
    top: picture.top + (y - 8) * scale,
    size: 5 * scale,
    rgb: White,
  }));
  const shown = await inspectShot(page, await page.screenshot(), { colour: Cyan, boxes: discs });
  assert.ok(shown.share >= 0.4, `cyan on ${(shown.share * 100).toFixed(1)} % of the page`);
  for (const [i, share] of shown.shares.entries()) assert.ok(share > 0.6, `vertex ${i + 1}: ${share} white`);
  await page.keyboard.press(" ");
  await page.waitForSelector('body:not([data-picture="shown"])', { state: "attached" });
  const rows = await waitForRow(page, "Сумма длин ребер = 9");
  for (const row of ["Ребро {2,3} имеет длину 4", "Ребро {2,1} имеет длину 5", "Сумма длин ребер = 9"]) {
    assert.ok(rows.some((shownRow) => shownRow.includes(row)), row);
  }
  const after = await inspectShot(page, await page.screenshot(), { colour: Cyan });
  assert.equal(after.share, 0, "cyan left after the picture");
  assert.deepEqual(errors, []);
  await context.close();
});

test("?quiz&random=8&seed=42: the terminal program's first graph, and a wrong answer's reason", async () => {
  const pictures = mkdtempSync(join(scratch, "pictures-"));
  const terminal = terminalProgram(
    ["--random", "8", "--seed", "42", "--save-pictures", pictures, "--save-report", join(pictures, "report.txt")],
    "\r\r \x1b\x1b",
  );
  assert.equal(terminal.status, 0, terminal.stderr);
  const report = readFileSync(join(pictures, "report.txt"), "utf8");
  const edges = new Set(
    report
      .split("\n")
      .filter((line) => /^\d+ \d+ \d+$/.test(line))
      .map((line) => line.split(" ").slice(0, 2).sort().join(" ")),
  );
  // A pair that is no edge of the graph.
  let missing = null;
  for (let u = 1; u <= 8 && !missing; u++) {
    for (let v = u + 1; v <= 8 && !missing; v++) if (!edges.has([u, v].sort().join(" "))) missing = [u, v];
  }

  const { context, page, errors } = await openPage(browser, `${url}?quiz&random=8&seed=42`);
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Enter");
  await waitForRow(page, "ENTER - Изобразить");
  await page.keyboard.press("Enter");
  await page.waitForSelector('body[data-picture="shown"]', { state: "attached" });
  await page.click("#pictures summary");
  const png = await downloadOf(page, () => page.click("#picture-list li:first-child a:text('PNG')"));
  assert.equal(png.name, "picture-1.png");
  assert.equal(await samePixels(page, png.bytes, readFileSync(join(pictures, "picture-1.png"))), "same");
  const svg = await downloadOf(page, () => page.click("#picture-list li:first-child a:text('SVG')"));
  assert.equal(svg.name, "picture-1.svg");
  assert.equal(svg.bytes.toString("utf8"), readFileSync(join(pictures, "picture-1.svg"), "utf8"));
  await page.click("#screen");
  await page.keyboard.press(" ");
  await waitForRow(page, "Следующее ребро:");
  await page.keyboard.type(`${missing[0]} ${missing[1]}\r`);
  await waitForRow(page, `{${missing[0]},${missing[1]}}: такого ребра нет`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a graph file opened on the page: typed ahead and saved as the terminal program saves it, or its error", async () => {
  const file = join(scratch, "traced.txt");
  writeFileSync(file, TracedGraphFile);
  const keys = "\r\x1b\x1b\x1b";
  const terminal = terminalProgram(["--graph", "traced.txt", "--save-report", "report.txt"], keys);
  assert.equal(terminal.status, 0, terminal.stderr);
  const withoutTime = (text) => text.replace(/^(# Проход \d+), [^\n]*/gm, "$1, TIME");

  const { context, page, errors } = await openPage(browser, url);
  await waitForRow(page, "ENTER - Вход");
  await page.setInputFiles("#graph-file", file);
  await runState(page, "running");
  await waitForRow(page, "ENTER - Вход");
  for (const key of keys) {
    await page.keyboard.press(key === "\r" ? "Enter" : "Escape");
    await page.waitForTimeout(100);
  }
  await runState(page, "ended");
  const saved = await downloadOf(page, () => page.click("#download-report"));
  assert.equal(withoutTime(saved.bytes.toString("utf8")), withoutTime(readFileSync(join(scratch, "report.txt"), "utf8")));

  // Kept across a reload, and cleared with the button.
  await page.reload();
  await waitForRow(page, "ENTER - Вход");
  const kept = await downloadOf(page, () => page.click("#download-report"));
  assert.deepEqual(kept.bytes, saved.bytes);
  page.once("dialog", (dialog) => dialog.accept());
  await page.click("#clear-report");
  await page.click("#download-report");
  assert.match(await message(page), /Отчёт пуст/);

  writeFileSync(join(scratch, "bad.txt"), "3\n1 2 5\n1 4 7\n");
  const refused = terminalProgram(["--graph", "bad.txt"], "");
  assert.equal(refused.status, 2);
  await page.setInputFiles("#graph-file", join(scratch, "bad.txt"));
  await runState(page, "ended");
  assert.equal(await message(page), refused.stderr.trimEnd());
  assert.deepEqual(errors, []);
  await context.close();
});

test("opened straight from its folder, and with the network gone after the load", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: "ru-RU" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(pathToFileURL(join(pageDir, "index.html")).href);
  await waitForRow(page, "ENTER - Вход");
  await context.setOffline(true);
  await page.keyboard.press("Escape");
  await runState(page, "ended");
  await page.click("#new-run");
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Enter");
  await waitForRow(page, "Введите количество вершин в графе :");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a link's refused option says why, with the link's options, and no run starts; a run's last words", async () => {
  const { context, page } = await openPage(browser, `${url}?random=0`);
  await runState(page, "ended");
  const terminal = terminalProgram(["--random=0"], "");
  const reason = terminal.stderr.split("\n")[0];
  const said = (await message(page)).split("\n");
  assert.equal(said[0], reason);
  assert.match(said[1], /^Параметры ссылки: /);
  assert.ok((await screenRows(page)).every((row) => row.trim() === ""));
  // What a run tells at its end: the seed it chose.
  await page.goto(`${url}?random=5`);
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Escape");
  await runState(page, "ended");
  assert.match(await message(page), /^ostov: случайные графы: --seed \d+$/m);
  await page.goto(`${url}?graph=graph.txt`);
  await runState(page, "ended");
  assert.match(await message(page), /«--graph» не задаётся в ссылке/);
  await context.close();
});

test("English from the browser's language or ?lang=en, Russian from ?lang=ru: the screen, the page's words, the errors", async () => {
  const { context, page, errors } = await openPage(browser, url, { locale: "en-US" });
  const rows = await waitForRow(page, "ENTER - Start");
  assert.match(rows[8], /^ {21}╔═{34}╗/);
  assert.match(rows[9], /║ {3}Minimum spanning tree search {3}║/);
  assert.match(rows[20], /^ {24}│ESC - Exit│ {4}│ENTER - Start│/);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  assert.equal(await page.textContent("#new-run"), "New run");
  await page.keyboard.type(TracedGraphKeys);
  await waitForRow(page, "ENTER - Draw");
  await page.keyboard.press("Escape");
  await waitForRow(page, "Total length = 9");
  await page.goto(`${url}?lang=ru`);
  await waitForRow(page, "ENTER - Вход");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "ru");
  assert.equal(await page.textContent("#new-run"), "Новый запуск");
  await context.close();
  const russian = await openPage(browser, `${url}?lang=en&random=0`);
  await runState(russian.page, "ended");
  const said = (await message(russian.page)).split("\n");
  assert.equal(said[0], terminalProgram(["--random=0"], "", { LANG: "en_US.UTF-8" }).stderr.split("\n")[0]);
  assert.match(said[1], /^Link options: /);
  assert.deepEqual(errors, []);
  await russian.context.close();
});

test("a window resized while a picture is shown: drawn again at the new size in device pixels", async () => {
  const { context, page, errors } = await openPage(browser, url, { scale: 2 });
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.type(TracedGraphKeys);
  await waitForRow(page, "ENTER - Изобразить");
  await page.keyboard.press("Enter");
  await page.waitForSelector('body[data-picture="shown"]', { state: "attached" });
  const before = await pictureGeometry(page);
  for (const size of [{ width: 1600, height: 900 }, { width: 900, height: 600 }]) {
    const previous = await pictureGeometry(page);
    await page.setViewportSize(size);
    await page.waitForFunction((drawn) => document.getElementById("picture").dataset.drawn !== drawn, previous.drawn);
    const now = await pictureGeometry(page);
    assert.notDeepEqual(now.area, previous.area);
    assert.equal(now.backingWidth, Math.round(now.cssWidth * 2));
    assert.equal(now.backingHeight, Math.round(now.cssHeight * 2));
    assert.deepEqual(now.area, expectedArea(now.backingWidth, now.backingHeight));
  }
  assert.equal(before.backingWidth, Math.round(before.cssWidth * 2));
  assert.deepEqual(errors, []);
  await context.close();
});
