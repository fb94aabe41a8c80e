// The page around the program: the terminal (xterm.js), the picture's canvas over it, the
// buttons, the page's storage and downloads. Each run is a fresh instance of the program
// (ostov.js), which calls in through the object given to it as Module.page (page_calls.cpp).
// Every word a user reads comes from the program's texts table (web_texts.h).
"use strict";

(() => {
  const Columns = 80;
  const Rows = 25;
  const ReportKey = "ostov.report";
  const ReportLock = "ostov.report";
  const ReportFileName = "ostov-report.txt";
  // What ends a wait, as page_calls.cpp reads it.
  const Wake = { TimeUp: 0, Input: 1, Resized: 2 };
  // Whether the report could be stored, as page_calls.cpp reads it.
  const Stored = { Yes: 0, Full: 1, Unavailable: 2 };
  // The strings the program asks for by number (page_calls.cpp).
  const PageBytes = { StoredReport: 0, GraphFileName: 1, GraphFileText: 2, BrowserLanguage: 3 };
  // The VGA palette in ANSI's order, for the terminal's own colours; the program sends
  // 24-bit colours, which show it exactly anyway.
  const Vga = [
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
  ];
  const AnsiNames = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];

  const $ = (id) => document.getElementById(id);
  const room = $("room");
  const screenBox = $("screen");
  const canvas = $("picture");
  const message = $("message");
  const pictureList = $("picture-list");
  const graphInput = $("graph-file");
  const encoder = new TextEncoder();

  // The program's texts by name, "%1" the value put in, in the language that each run
  // chooses as it starts (the link's lang, else the browser's).
  const texts = {};
  const text = (name, ...values) =>
    (texts[name] ?? "").replace(/%(\d)/g, (whole, n) => (values[n - 1] ?? whole).toString());

  function readTexts(lines) {
    for (const line of lines.split("\n")) {
      const at = line.indexOf("=");
      if (at > 0) texts[line.slice(0, at)] = line.slice(at + 1);
    }
    if (texts.language) document.documentElement.lang = texts.language;
    document.title = text("pageTitle");
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = text(element.dataset.text);
    for (const element of document.querySelectorAll("[data-hint]")) element.title = text(element.dataset.hint);
    for (const element of document.querySelectorAll("[data-label]")) {
      element.setAttribute("aria-label", text(element.dataset.label));
    }
  }

  const theme = { background: "#000000", foreground: Vga[7], cursor: Vga[7], cursorAccent: "#000000" };
  AnsiNames.forEach((name, i) => {
    theme[name] = Vga[i];
    theme["bright" + name[0].toUpperCase() + name.slice(1)] = Vga[i + 8];
  });
  const term = new Terminal({
    cols: Columns,
    rows: Rows,
    scrollback: 0,
    // The rows in the accessibility tree, for screen readers (and the tests).
    screenReaderMode: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, "Courier New", monospace',
    fontSize: 16,
    lineHeight: 1,
    theme,
    minimumContrastRatio: 1,
    drawBoldTextInBrightColors: false,
    allowTransparency: false,
  });
  term.open(screenBox);
  term.element.setAttribute("aria-label", screenBox.getAttribute("aria-label") ?? "");

  // --- the screen's size -------------------------------------------------------------------

  const xtermScreen = () => term.element.querySelector(".xterm-screen");

  function screenFits() {
    const shown = xtermScreen().getBoundingClientRect();
    return shown.width <= room.clientWidth && shown.height <= room.clientHeight;
  }

  // The largest font with which the 80 x 25 cells fit the room, found from the size at the
  // font used now (cells grow about in proportion) and then tried downwards.
  function fitFont() {
    const shown = xtermScreen().getBoundingClientRect();
    const size = term.options.fontSize;
    const scale = Math.min(room.clientWidth / shown.width, room.clientHeight / shown.height);
    let next = Math.max(6, Math.floor(size * scale) + 1);
    term.options.fontSize = next;
    while (next > 6 && !screenFits()) term.options.fontSize = --next;
    placeCanvas();
  }

  function placeCanvas() {
    const shown = xtermScreen().getBoundingClientRect();
    const box = screenBox.getBoundingClientRect();
    canvas.style.left = `${shown.left - box.left}px`;
    canvas.style.top = `${shown.top - box.top}px`;
    canvas.style.width = `${shown.width}px`;
    canvas.style.height = `${shown.height}px`;
  }

  // The picture's room in device pixels: the terminal's screen times the pixel ratio.
  function pictureRoom() {
    const shown = xtermScreen().getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return { width: Math.round(shown.width * ratio), height: Math.round(shown.height * ratio) };
  }

  let resizeFrame = 0;
  function resized() {
    cancelAnimationFrame(resizeFrame);
    resizeFrame = requestAnimationFrame(() => {
      fitFont();
      if (run) run.wake(Wake.Resized);
    });
  }
  window.addEventListener("resize", resized);
  // A change of the pixel ratio (a zoom, another screen) changes the device pixels alone.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      "change",
      () => {
        resized();
        watchRatio();
      },
      { once: true },
    );
  })();

  // --- the bell -------------------------------------------------------------------------------

  let audio = null;
  function bell() {
    try {
      audio ??= new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch {
      // A page without sound stays silent.
    }
  }

  // --- the saved report -------------------------------------------------------------------

  // The report as stored; null when the page's storage cannot be read.
  function storedReport() {
    try {
      return localStorage.getItem(ReportKey) ?? "";
    } catch {
      return null;
    }
  }

  // One record added whole at the end, one tab at a time.
  async function appendToReport(record) {
    const add = () => {
      try {
        localStorage.setItem(ReportKey, (localStorage.getItem(ReportKey) ?? "") + record);
        return Stored.Yes;
      } catch (error) {
        return error && error.name === "QuotaExceededError" ? Stored.Full : Stored.Unavailable;
      }
    };
    if (navigator.locks) return navigator.locks.request(ReportLock, add);
    return add();
  }

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- the pictures shown -----------------------------------------------------------------

  let pictureUrls = [];

  function forgetPictures() {
    for (const url of pictureUrls) URL.revokeObjectURL(url);
    pictureUrls = [];
    pictureList.replaceChildren();
  }

  function pictureLink(name, kind, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    pictureUrls.push(link.href);
    link.download = `${name}.${kind.toLowerCase()}`;
    link.textContent = kind;
    return link;
  }

  // The picture's PNG file from its 640 x 480 pixels, by the browser's own encoder.
  function keepPicture(name, svg, rgba) {
    const item = document.createElement("li");
    item.append(name, pictureLink(name, "SVG", new Blob([svg], { type: "image/svg+xml" })));
    pictureList.append(item);
    const image = document.createElement("canvas");
    image.width = 640;
    image.height = 480;
    image.getContext("2d").putImageData(new ImageData(rgba, 640, 480), 0, 0);
    image.toBlob((png) => {
      if (png && item.isConnected) item.insertBefore(pictureLink(name, "PNG", png), item.lastChild);
    }, "image/png");
  }

  // --- a run --------------------------------------------------------------------------------

  // The link's options, its query's parameters decoded: "?quiz&random=8" gives quiz, random=8.
  function linkParameters() {
    return location.search
      .slice(1)
      .split("&")
      .filter((parameter) => parameter !== "")
      .map((parameter) => {
        try {
          return decodeURIComponent(parameter.replace(/\+/g, " "));
        } catch {
          return parameter;
        }
      });
  }

  let run = null;
  let graphFile = null; // {name, bytes}: the file opened for the runs, typed ahead

  function say(line) {
    message.textContent += (message.textContent ? "\n" : "") + line;
  }

  // The page's side of one run of the program; a run replaced by a new one hears nothing more.
  class Run {
    constructor() {
      this.input = [];
      this.waiter = null;
      this.resizeOwed = false;
      this.over = false;
    }

    current() {
      return run === this && !this.over;
    }

    wake(why) {
      if (!this.current()) return;
      if (this.waiter) {
        const { resolve, timer } = this.waiter;
        this.waiter = null;
        clearTimeout(timer);
        resolve(why);
      } else if (why === Wake.Resized) {
        this.resizeOwed = true;
      }
    }

    type(data) {
      if (!this.current()) return;
      this.input.push(encoder.encode(data));
      this.wake(Wake.Input);
    }

    wait(milliseconds) {
      // A run that has been replaced waits for ever.
      if (!this.current()) return new Promise(() => {});
      if (this.input.length > 0) return Promise.resolve(Wake.Input);
      if (this.resizeOwed) {
        this.resizeOwed = false;
        return Promise.resolve(Wake.Resized);
      }
      return new Promise((resolve) => {
        const timer = milliseconds >= 0 ? setTimeout(() => this.wake(Wake.TimeUp), milliseconds) : 0;
        this.waiter = { resolve, timer };
      });
    }

    takeInput(capacity) {
      const taken = new Uint8Array(capacity);
      let length = 0;
      while (this.input.length > 0 && length < capacity) {
        const chunk = this.input[0];
        const part = chunk.subarray(0, capacity - length);
        taken.set(part, length);
        length += part.length;
        if (part.length === chunk.length) this.input.shift();
        else this.input[0] = chunk.subarray(part.length);
      }
      return taken.subarray(0, length);
    }

    bytes(which) {
      switch (which) {
        case PageBytes.StoredReport: {
          const report = storedReport();
          return report === null ? null : encoder.encode(report);
        }
        case PageBytes.GraphFileName:
          return graphFile ? encoder.encode(graphFile.name) : null;
        case PageBytes.GraphFileText:
          return graphFile ? graphFile.bytes : null;
        case PageBytes.BrowserLanguage:
          return encoder.encode(navigator.language ?? "");
        default:
          return null;
      }
    }

    ended(code) {
      if (!this.current()) return;
      this.over = true;
      term.write("\x1b[?25l");
      if (code === 0) say(text("runEnded"));
      else if (code === 255) say(text("runBroken"));
      else if (code !== 2) say(text("runEndedWithCode", code));
      document.body.dataset.run = "ended";
    }

    // The calls of the program (page_calls.cpp), each for this run alone.
    bridge() {
      const mine = (call) => (...values) => (this.current() ? call(...values) : undefined);
      return {
        write: mine((bytes) => term.write(bytes)),
        bell: mine(bell),
        wait: (milliseconds) => this.wait(milliseconds),
        takeInput: (capacity) => this.takeInput(capacity),
        pictureRoom,
        showPicture: mine((rgba, width, height) => {
          const size = pictureRoom();
          canvas.width = size.width;
          canvas.height = size.height;
          const context = canvas.getContext("2d");
          context.fillStyle = "#000";
          context.fillRect(0, 0, size.width, size.height);
          if (width > 0) context.putImageData(new ImageData(rgba, width, height), 0, 0);
          placeCanvas();
          canvas.hidden = false;
          // What was drawn, and when: for the tests and the figures.
          canvas.dataset.area = `${width}x${height}`;
          canvas.dataset.drawn = performance.now().toFixed(1);
          document.body.dataset.picture = "shown";
        }),
        hidePicture: mine(() => {
          canvas.hidden = true;
          delete document.body.dataset.picture;
        }),
        keepPicture: mine(keepPicture),
        bytes: (which) => this.bytes(which),
        appendToReport: (record) => (this.current() ? appendToReport(record) : new Promise(() => {})),
        texts: (lines) => this.current() && readTexts(lines),
        ended: (code) => this.ended(code),
      };
    }
  }

  function startRun() {
    run = new Run();
    const mine = run;
    forgetPictures();
    canvas.hidden = true;
    delete document.body.dataset.picture;
    document.body.dataset.run = "starting";
    message.textContent = "";
    term.reset();
    Ostov({
      arguments: linkParameters(),
      page: mine.bridge(),
      print: (line) => mine.current() && say(line),
      printErr: (line) => mine.current() && say(line),
      onRuntimeInitialized() {
        if (mine.current()) document.body.dataset.run = "running";
      },
    });
    term.focus();
  }

  term.onData((data) => run && run.type(data));

  term.attachCustomKeyEventHandler((event) => {
    if (event.type !== "keydown") return true;
    // Ctrl+C copies what is selected; else it is Ctrl+Break, as Ctrl+Break itself is.
    if (event.ctrlKey && (event.key === "c" || event.key === "C") && term.hasSelection()) {
      navigator.clipboard?.writeText(term.getSelection()).catch(() => document.execCommand("copy"));
      return false;
    }
    if (event.ctrlKey && (event.key === "Cancel" || event.key === "Pause")) {
      if (run) run.type("\x03");
      event.preventDefault();
      return false;
    }
    if (event.ctrlKey && (event.key === "c" || event.key === "C")) return true;
    // F11 and the browser's own shortcuts stay the browser's.
    if (event.key === "F11" || event.ctrlKey || event.altKey || event.metaKey) return false;
    return true;
  });

  // --- the buttons --------------------------------------------------------------------------

  $("new-run").addEventListener("click", startRun);

  async function openGraphFile(file) {
    graphFile = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    $("graph-name").textContent = file.name;
    startRun();
  }

  $("open-graph").addEventListener("click", () => graphInput.click());
  graphInput.addEventListener("change", () => {
    if (graphInput.files.length > 0) openGraphFile(graphInput.files[0]);
    graphInput.value = "";
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openGraphFile(event.dataTransfer.files[0]);
  });

  $("download-report").addEventListener("click", () => {
    const report = storedReport() ?? "";
    if (report === "") {
      say(text("reportEmpty"));
    } else {
      download(ReportFileName, new Blob([encoder.encode(report)], { type: "text/plain;charset=utf-8" }));
    }
    term.focus();
  });

  $("clear-report").addEventListener("click", () => {
    if (confirm(text("clearReportQuestion"))) {
      try {
        localStorage.removeItem(ReportKey);
      } catch {
        // Nothing stored that could be removed.
      }
      say(text("reportCleared"));
    }
    term.focus();
  });

  $("full-screen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else room.requestFullscreen?.();
    term.focus();
  });

  // A click on the picture or around the screen gives the keys back to the terminal.
  room.addEventListener("click", () => term.focus());

  fitFont();
  startRun();
})();
