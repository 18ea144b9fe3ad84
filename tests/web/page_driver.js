// Drives build-web/kalvo.html in Debian's chromium through puppeteer-core: the
// page as a user has it (clicks, typing, uploads, downloads), read back from
// what the page shows.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const pageFile = process.env.KALVO_PAGE || path.join(root, "build-web/kalvo.html");

async function launch() {
  // Chromium's sandbox cannot start as root; as any other user it stays on.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return puppeteer.launch({
    executablePath: process.env.KALVO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [...args, "--lang=ru-RU"],
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class PageDriver {
  constructor(page, downloads, cdp) {
    this.page = page;
    this.downloads = downloads;
    this.cdp = cdp;
    this.errors = [];
    this.requests = [];  // whatever the page asked the network for
    page.on("pageerror", (e) => this.errors.push(e.message));
  }

  sleep(ms) { return sleep(ms); }

  async close() {
    if (this.errors.length) throw new Error(`errors in the page: ${this.errors.join("; ")}`);
    await this.page.close();
  }

  async click(id, button = "left") { await this.page.click(`#${id}`, { button }); }

  // Types into field n as a user does and finishes the edit with Tab.
  async type(n, text) {
    const sel = `#Text${n}`;
    await this.page.click(sel, { clickCount: 3 });
    await this.page.keyboard.press("End");
    await this.page.$eval(sel, (e) => e.select());
    await this.page.keyboard.press("Backspace");
    await this.page.type(sel, text);
    await this.page.keyboard.press("Tab");
  }

  async check(id, on) {
    if ((await this.page.$eval(`#${id}`, (e) => e.checked)) !== on) await this.click(id);
  }

  async select(id) { await this.click(id); }

  // The texts the fields show, as a reader sees them (not focused).
  shown(numbers) { return this.page.evaluate((ns) => ns.map((n) => document.getElementById(`Text${n}`).value), numbers); }

  // The fields' whole texts, as the program holds them.
  async whole(numbers) {
    const all = await this.allWhole();
    return numbers.map((n) => all[`Text${n}`]);
  }

  allWhole() {
    return this.page.evaluate(() => {
      const out = {};
      for (const [n, text] of Object.entries(window.kalvo.fields())) out[`Text${n}`] = text;
      return out;
    });
  }

  switches() { return this.page.evaluate(() => Array.from(document.querySelectorAll("input[type=checkbox],input[type=radio]"), (e) => `${e.id}=${e.checked}`).join(" ")); }
  notes() { return this.page.evaluate(() => JSON.parse(window.kalvo.notes())); }
  stepping() { return this.page.evaluate(() => window.kalvo.stepping()); }
  // Waits until the model time T (Text60) passes `seconds`, however long a
  // loaded machine needs.
  async untilTimePasses(seconds, timeout = 30000) {
    await this.page.waitForFunction((t) => Number(window.kalvo.fields()[60].replace(",", ".")) > t,
                                    { timeout, polling: 20 }, seconds);
  }
  title() { return this.page.title(); }
  labelText(n) { return this.page.$eval(`#LabelText${n}`, (e) => e.textContent); }

  // Waits until the run stands still (the pause at the arrival).
  async untilPaused(timeout = 20000) {
    await this.page.waitForFunction(() => !window.kalvo.stepping(), { timeout, polling: 50 });
    await sleep(50);
  }

  // The messages the page shows, each closed with OK, in order.
  async messages() {
    const said = [];
    for (;;) {
      const text = await this.dialogText();
      if (text === null) return said;
      said.push(text);
      await this.page.click("#dialogButtons button");
    }
  }

  dialogText() {
    return this.page.evaluate(() => (document.getElementById("dialog").hidden ? null : document.getElementById("dialogText").textContent));
  }

  // The light run's question in the bar at the form's bottom (null: none).
  question() {
    return this.page.evaluate(() => {
      const bar = document.getElementById("questionBar");
      return bar && !bar.hidden ? document.getElementById("questionText").textContent : null;
    });
  }

  async answer(yes) {
    await this.page.click(yes ? "#questionGoOn" : "#questionStop");
  }

  async upload(file) {
    const input = await this.page.$("#setupInput");
    await input.uploadFile(file);
    await this.page.waitForFunction(() => window.kalvo.idle(), { polling: 20 });
    await sleep(50);
  }

  async example(title) {
    await this.click("examplesButton");
    await this.page.evaluate((t) => {
      for (const row of document.querySelectorAll("#dialogList div")) if (row.textContent === t) row.click();
    }, title);
    await this.page.click("#dialogButtons button");
  }

  async menu(pictureId, item) {
    await this.click(pictureId, "right");
    await this.menuItem(item);
  }

  async menuItem(item) {
    await this.page.evaluate((t) => {
      for (const row of document.querySelectorAll(".menu div")) if (row.textContent === t) row.click();
    }, item);
  }

  // The file a user action downloads, by the name the page gives it.
  async download(action, name, timeout = 10000) {
    const file = path.join(this.downloads, name);
    fs.rmSync(file, { force: true });
    await action();
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`)) {
        await sleep(100);
        return fs.readFileSync(file);
      }
      await sleep(50);
    }
    throw new Error(`no download ${name}`);
  }

  inkPixels(id) {
    return this.page.evaluate((pid) => {
      const c = document.querySelector(`#${pid} canvas.drawing`);
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let k = 0; k < d.length; k += 4) if (d[k] !== 255 || d[k + 1] !== 255 || d[k + 2] !== 255) n++;
      return n;
    }, id);
  }

  // Controls outside the screen, a page that scrolls, and controls covering
  // each other: what does not fit.
  overflow() {
    return this.page.evaluate(() => {
      const problems = [];
      const w = innerWidth, h = innerHeight;
      const doc = document.documentElement;
      if (doc.scrollWidth > w || doc.scrollHeight > h) problems.push(`page ${doc.scrollWidth}×${doc.scrollHeight}`);
      const controls = Array.from(document.querySelectorAll("#form input, #form button, #form select, #form label, #form span[id], #form .picture"))
        .filter((e) => e.offsetParent !== null && getComputedStyle(e).visibility !== "hidden");
      const boxes = controls.map((e) => [e, e.getBoundingClientRect()]);
      for (const [e, r] of boxes) {
        if (r.left < -0.5 || r.top < -0.5 || r.right > w + 0.5 || r.bottom > h + 0.5) problems.push(`${e.id || e.textContent} outside`);
        if (e.scrollWidth > e.clientWidth + 1 && e.tagName === "BUTTON") problems.push(`${e.id} cut`);
      }
      const solid = boxes.filter(([e]) => e.tagName !== "LABEL" || !e.querySelector("input"));
      for (let i = 0; i < solid.length; i++)
        for (let j = i + 1; j < solid.length; j++) {
          const [a, ra] = solid[i], [b, rb] = solid[j];
          if (a.contains(b) || b.contains(a)) continue;
          const x = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
          const y = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
          if (x > 1 && y > 1) problems.push(`${a.id || a.textContent} covers ${b.id || b.textContent}`);
        }
      return problems;
    });
  }
}

// `languages`: what the browser says its user reads, first preferred; a
// Russian reader unless told otherwise (headless chromium says "en-US"
// whatever its --lang).
async function open(browser, viewport = { width: 1024, height: 768 }, { languages = ["ru-RU", "ru"] } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, "languages", { get: () => list });
      Object.defineProperty(navigator, "language", { get: () => list[0] });
    }, languages);
  }
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-page-"));
  const requests = [];
  page.on("request", (r) => { if (!/^(file|data|blob):/.test(r.url())) requests.push(r.url()); });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.goto(`file://${pageFile}`);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 15000 });
  const driver = new PageDriver(page, downloads, cdp);
  driver.requests = requests;
  return driver;
}

module.exports = { launch, open, pageFile };
