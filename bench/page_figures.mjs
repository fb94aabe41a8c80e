#!/usr/bin/env node
// The page's figures, in headless chromium on 127.0.0.1 (after make web):
//   - page load to the start menu drawn (median of 10, each in a fresh context);
//   - the size of what the page loads, as served and gzipped;
//   - a typed digit to its echo drawn on the page (median and worst of 20);
//   - the complete graph on 60 vertices with --steps at 1920 x 1080: the key to its picture,
//     to the first step's picture (all steps drawn and kept for the downloads first), and to
//     the next step's.
// Times are taken in the page: from the key's keydown (or the navigation's start) to the
// moment the terminal's rows hold the text, or the canvas holds the picture.
// The browser speaks Russian, as the texts waited for are the Russian screen's.
//
//   node bench/page_figures.mjs
import { readdirSync, readFileSync, statSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage, pageDir, servePage, waitForRow } from "../tests/web/page_session.mjs";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

// Records when the terminal's rows first hold a text, and each key's keydown.
const Watch = () => {
  window.__marks = {};
  window.__keys = [];
  document.addEventListener("keydown", () => window.__keys.push(performance.now()), true);
  window.__awaitRows = (text) =>
    new Promise((done) => {
      const check = () => {
        const rows = document.querySelector(".xterm-rows");
        if (rows && rows.textContent.replace(/\u00a0/g, " ").includes(text)) {
          observer.disconnect();
          done(performance.now());
          return true;
        }
        return false;
      };
      const observer = new MutationObserver(check);
      observer.observe(document, { subtree: true, childList: true, characterData: true });
      check();
    });
  window.__marks.startMenu = window.__awaitRows("ENTER - Вход");
};

async function pageLoad(browser, url) {
  const times = [];
  for (let i = 0; i < 10; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: "ru-RU" });
    await context.addInitScript(Watch);
    const page = await context.newPage();
    await page.goto(url);
    times.push(await page.evaluate(() => window.__marks.startMenu));
    await context.close();
  }
  return times;
}

function sizes() {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(path);
    }
  };
  walk(pageDir);
  const of = (path) => {
    const bytes = readFileSync(path);
    return { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  };
  const program = of(join(pageDir, "ostov.js"));
  const text = readFileSync(join(pageDir, "ostov.js"), "utf8");
  const inlined = /base64,([A-Za-z0-9+/=]+)/.exec(text);
  const wasm = inlined ? Buffer.from(inlined[1], "base64").length : 0;
  const whole = files.map(of).reduce((a, b) => ({ bytes: a.bytes + b.bytes, gzipped: a.gzipped + b.gzipped }));
  return { program, wasm, whole, count: files.length };
}

async function keyEcho(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: "ru-RU" });
  await context.addInitScript(Watch);
  const page = await context.newPage();
  await page.goto(url);
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Enter");
  await waitForRow(page, "Введите количество вершин в графе :");
  const times = [];
  for (let i = 0; i < 20; i++) {
    const digit = String((i % 9) + 1);
    const echoed = page.evaluate(
      (text) => window.__awaitRows(text).then((at) => at - window.__keys[window.__keys.length - 1]),
      `графе :  ${digit}`,
    );
    await page.keyboard.press(digit);
    times.push(await echoed);
    await page.keyboard.press("Backspace");
    await page.waitForTimeout(30);
  }
  await context.close();
  return times;
}

// The key's keydown to the canvas's next picture.
async function keyToPicture(page, key) {
  const before = await page.evaluate(() => document.getElementById("picture").dataset.drawn ?? "");
  await page.keyboard.press(key);
  await page.waitForFunction(
    (drawn) => (document.getElementById("picture").dataset.drawn ?? "") !== drawn,
    before,
    { timeout: 120000, polling: 50 },
  );
  return page.evaluate(() => Number(document.getElementById("picture").dataset.drawn) - window.__keys.at(-1));
}

async function completeGraph(browser, url) {
  const scratch = mkdtempSync(join(tmpdir(), "ostov-figures-"));
  const file = join(scratch, "complete60.txt");
  let text = "60\n";
  for (let u = 1; u <= 60; u++) for (let v = u + 1; v <= 60; v++) text += `${u} ${v} ${((u * 37 + v * 11) % 97) + 1}\n`;
  writeFileSync(file, text);
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 }, locale: "ru-RU" });
  await context.addInitScript(Watch);
  const page = await context.newPage();
  await page.goto(`${url}?steps`);
  await waitForRow(page, "ENTER - Вход");
  await page.setInputFiles("#graph-file", file);
  await page.waitForSelector('body[data-run="running"]', { state: "attached" });
  await waitForRow(page, "ENTER - Вход");
  await page.keyboard.press("Enter");
  await waitForRow(page, "ENTER - Изобразить", 60000);
  const graph = await keyToPicture(page, "Enter");
  const area = await page.evaluate(() => document.getElementById("picture").dataset.area);
  await page.keyboard.press(" ");
  await page.waitForSelector('body:not([data-picture="shown"])', { state: "attached" });
  // The report row by row: Esc writes the rest at once (its total is under the tree's prompt).
  await page.keyboard.press("Escape");
  await page.waitForTimeout(1000);
  await waitForRow(page, "ENTER - Изобразить", 60000);
  const firstStep = await keyToPicture(page, "Enter");
  const nextSteps = [];
  for (let i = 0; i < 5; i++) nextSteps.push(await keyToPicture(page, " "));
  await context.close();
  rmSync(scratch, { recursive: true, force: true });
  return { graph, firstStep, nextSteps, area };
}

const { server, url } = await servePage();
const browser = await launchBrowser();
try {
  const load = await pageLoad(browser, url);
  console.log(`page load to the start menu: median ${ms(median(load))} (of 10: ${load.map((t) => t.toFixed(0)).join(", ")} ms)`);
  const size = sizes();
  console.log(
    `ostov.js: ${kib(size.program.bytes)} (${kib(size.program.gzipped)} gzipped), its WebAssembly ${kib(size.wasm)}; ` +
      `the whole folder: ${size.count} files, ${kib(size.whole.bytes)} (${kib(size.whole.gzipped)} gzipped)`,
  );
  const echo = await keyEcho(browser, url);
  console.log(`a typed digit to its echo: median ${ms(median(echo))}, worst ${ms(Math.max(...echo))} (of 20)`);
  const complete = await completeGraph(browser, url);
  console.log(
    `complete graph on 60 vertices at 1920 x 1080 (picture ${complete.area} device pixels): key to its picture ` +
      `${ms(complete.graph)}; to the first step's picture ${ms(complete.firstStep)} (all 59 steps drawn and kept ` +
      `first); to the next step's: median ${ms(median(complete.nextSteps))}`,
  );
} finally {
  await browser.close();
  server.close();
}
