// What the page's tests, its screenshots and its figures share: build-web/ served on
// 127.0.0.1 by a small static server of our own, and Debian's chromium (found on PATH, or in
// OSTOV_CHROMIUM) driven by playwright-core, never a browser downloaded for it.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const repo = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const pageDir = join(repo, "build-web");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
};

// Serves the folder as any static host would; resolves to its address.
export function servePage(dir = pageDir) {
  if (!existsSync(join(dir, "index.html"))) throw new Error(`${dir}/index.html is missing: run make web`);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    let file = join(dir, path);
    if (!file.startsWith(dir)) file = join(dir, "missing");
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  return new Promise((done) => {
    server.listen(0, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export function chromiumPath() {
  if (process.env.OSTOV_CHROMIUM) return process.env.OSTOV_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // The next name.
    }
  }
  throw new Error("no chromium on PATH (scripts/install-deps web installs it), nor OSTOV_CHROMIUM");
}

// Headless chromium (with a fresh profile of its own) and nothing of its own talking to the
// network; each test takes a new context, with storage of its own.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
    ],
  });
}

// The browser speaks Russian unless a test gives another locale: its language chooses the page's.
export async function openPage(browser, url, { width = 1280, height = 720, scale = 1, locale = "ru-RU" } = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    acceptDownloads: true,
    locale,
  });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  return { context, page, errors };
}

// The screen's 25 rows as the accessibility tree has them.
export async function screenRows(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll(".xterm-accessibility-tree > div")].map((row) => row.textContent.replace(/\u00a0/g, " ")),
  );
}

// Waits until some row holds the text; the rows when it does.
export async function waitForRow(page, text, timeout = 10000) {
  await page.waitForFunction(
    (wanted) =>
      [...document.querySelectorAll(".xterm-accessibility-tree > div")].some((row) =>
        row.textContent.replace(/\u00a0/g, " ").includes(wanted),
      ),
    text,
    { timeout },
  );
  return screenRows(page);
}
