// The page in the reader's language and for a screen reader, in headless
// chromium: the language from the browser's (Russian for ru, uk, be, kk,
// English for every other) or the list, remembered; the numbers in the
// language's form; labels, the pictures' texts, the announcements, the dialogs
// and the examples' list; and axe-core finding nothing serious.
//
//   node --test tests/web/readers_test.js   (KALVO_PAGE, KALVO_CHROMIUM)
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const page = require("./page_driver");

let browser;
before(async () => { browser = await page.launch(); });
after(async () => { await browser.close(); });

const CYRILLIC = /[\u0400-\u04FF]/;

// What a user reads on the page: captions, tooltips, options, the pictures' texts.
function readable(p) {
  return p.page.evaluate(() => {
    const out = [];
    for (const e of document.querySelectorAll("#form *")) {
      if (e.id === "languageChoice" || e.closest("#languageChoice")) continue;
      if (e.children.length === 0 && e.textContent.trim()) out.push(`${e.id || e.tagName}: ${e.textContent}`);
      for (const a of ["title", "aria-label"]) if (e.getAttribute(a)) out.push(`${e.id || e.tagName} ${a}: ${e.getAttribute(a)}`);
    }
    return out;
  });
}

async function axe(p) {
  await p.page.addScriptTag({ path: require.resolve("axe-core") });
  const result = await p.page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
  return result.violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).slice(0, 5).join(", ")}`);
}

async function forgetLanguage(p) {
  await p.page.evaluate(() => localStorage.removeItem("kalvo.language"));
}

test("the browser's language decides: French and German read English, Ukrainian and Kazakh Russian", async () => {
  for (const [languages, lang] of [[["fr-FR", "fr"], "en"], [["de-DE"], "en"], [["en-GB"], "en"],
                                   [["uk-UA"], "ru"], [["kk"], "ru"], [["ru-RU", "en"], "ru"]]) {
    const p = await page.open(browser, undefined, { languages });
    assert.equal(await p.page.evaluate(() => document.documentElement.lang), lang, languages[0]);
    assert.equal(await p.page.$eval("#languageChoice", (e) => e.selectedIndex), lang === "en" ? 1 : 0);
    const start = await p.page.$eval("#Command1", (e) => e.textContent);
    assert.equal(start, lang === "en" ? "Start    experiment" : "Начать    эксперимент", languages[0]);
    await p.close();
  }
});

test("English: every text in English, the decimal point in fields, read-outs, notes and messages", async () => {
  const p = await page.open(browser, undefined, { languages: ["fr-FR"] });
  assert.deepEqual((await readable(p)).filter((t) => CYRILLIC.test(t)), []);
  assert.deepEqual(await p.overflow(), [], "the English form fits 1024×768 as the Russian does");
  assert.deepEqual(await p.shown([20, 54]), ["-2.455", "0.005"]);
  await p.click("Command1");
  await p.untilPaused();
  assert.deepEqual(await p.shown([61, 62, 63, 64, 65]), ["2.85", "2.405", "2.43", "2.47", "—"]);
  const notes = await p.notes();
  assert.equal(notes.view.note, "All bodies have arrived");
  assert.deepEqual(notes.view.legend.map((e) => e[0]), ["1 line", "2 cycloid", "3 parabola", "4 arc", "5 free motion"]);
  assert.ok(notes.view.numbers.every(([, text]) => !text.includes(",")), "the view's numbers with the point");
  assert.deepEqual((await readable(p)).filter((t) => CYRILLIC.test(t)), []);
  const view = await p.page.$eval("#Picture1", (e) => e.getAttribute("aria-label"));
  assert.match(view, /^Race: 1 line 2\.85 s, 2 cycloid 2\.405 s, 3 parabola 2\.43 s, 4 arc 2\.47 s, 5 free motion on its way\. All bodies have arrived\.$/);
  await p.page.waitForFunction(() => document.getElementById("announce").textContent === "All bodies have arrived");
  // A refusal in English; a comma is no decimal separator in English.
  const [xn] = await p.whole([9]);
  await p.type(9, "9");
  await p.click("Command1");
  assert.deepEqual(await p.messages(), ["Xn must always be less than Xk"]);
  await p.type(9, xn);
  await p.type(20, "-2,5");
  await p.click("Command1");
  assert.deepEqual(await p.messages(), ["Enter the data correctly"]);
  await p.close();
});

test("Russian reads a typed point as the decimal comma; the list switches at once and is remembered", async () => {
  const p = await page.open(browser, undefined, { languages: ["ru-RU"] });
  await p.type(19, "8.5"); // Xk
  await p.click("Command1");
  assert.equal(await p.dialogText(), null, "8.5 is a number in the Russian page");
  await p.untilTimePasses(0.05);
  await p.click("Command2");
  const readout = (await p.whole([31]))[0];
  assert.match(readout, /,/);
  await p.page.select("#languageChoice", "English");
  assert.equal(await p.page.evaluate(() => document.documentElement.lang), "en");
  assert.equal((await p.whole([31]))[0], readout.replace(",", "."), "the read-out written anew with the point");
  assert.deepEqual(await p.shown([20]), ["-2.455"]);
  assert.equal(await p.page.$eval("#Command2", (e) => e.textContent), "Stop");
  await p.close();
  const q = await page.open(browser, undefined, { languages: ["ru-RU"] });
  assert.equal(await q.page.evaluate(() => document.documentElement.lang), "en", "the choice outlives the page");
  await q.page.select("#languageChoice", "Русский");
  assert.deepEqual(await q.shown([20]), ["-2,455"]);
  await forgetLanguage(q);
  await q.close();
});

test("fields are tied to their labels, the pictures have texts, every control a name", async () => {
  const p = await page.open(browser, undefined, { languages: ["ru-RU"] });
  const names = await p.page.evaluate(() => {
    const nameless = [];
    for (const e of document.querySelectorAll("#form input, #form select, #form button")) {
      const label = e.getAttribute("aria-labelledby");
      const name = (label && document.getElementById(label)?.textContent) || e.getAttribute("aria-label") ||
                   e.closest("label")?.textContent || e.textContent;
      if (!name || !name.trim()) nameless.push(e.id);
    }
    return { nameless, xk: document.getElementById("Text19").getAttribute("aria-labelledby") };
  });
  assert.deepEqual(names.nameless, []);
  assert.equal(names.xk, "LabelText19");
  assert.equal(await p.labelText(19), "Xк");
  assert.equal(await p.page.$eval("#Picture1", (e) => `${e.getAttribute("role")} ${e.getAttribute("aria-label")}`),
               "img Траектории ещё не построены.");
  await p.click("Command1");
  await p.page.waitForFunction(() => /^Гонка: 1 прямая /.test(document.getElementById("Picture1").getAttribute("aria-label")));
  await p.page.waitForFunction(() => /^Осциллограмма: .*T = \S+ с\.$/.test(document.getElementById("Picture2").getAttribute("aria-label")));
  await p.close();
});

test("a dialog holds the focus and closes on Esc; the examples' list moves with the arrow keys", async () => {
  const p = await page.open(browser, undefined, { languages: ["ru-RU"] });
  await p.page.focus("#examplesButton");
  await p.page.keyboard.press("Enter");
  const chosen = () => p.page.evaluate(() => Array.from(document.querySelectorAll("#dialogList [role=option]"))
    .findIndex((r) => r.getAttribute("aria-selected") === "true"));
  assert.equal(await p.page.evaluate(() => document.activeElement.id), "dialogList");
  assert.equal(await chosen(), 0);
  await p.page.keyboard.press("ArrowDown");
  await p.page.keyboard.press("ArrowDown");
  assert.equal(await chosen(), 2);
  await p.page.keyboard.press("ArrowUp");
  assert.equal(await chosen(), 1);
  await p.page.keyboard.press("End");
  const last = await chosen();
  assert.ok(last > 5);
  for (let k = 0; k < 6; k++) {
    await p.page.keyboard.press("Tab");
    assert.ok(await p.page.evaluate(() => document.getElementById("dialog").contains(document.activeElement)), `Tab ${k}`);
  }
  await p.page.keyboard.press("Escape");
  assert.equal(await p.dialogText(), null);
  assert.equal(await p.page.evaluate(() => document.activeElement.id), "examplesButton", "the focus back where it was");
  // Enter on a row opens that example.
  await p.page.keyboard.press("Enter");
  await p.page.keyboard.press("ArrowDown");
  const title = await p.page.$eval("#example1", (e) => e.textContent);
  await p.page.keyboard.press("Enter");
  assert.equal(await p.dialogText(), null);
  assert.match(await p.title(), /—/, `the example "${title}" opened`);
  // A message is announced as it is shown.
  await p.type(9, "9");
  await p.click("Command1");
  await p.page.waitForFunction(() => document.getElementById("announce").textContent === "Xn должно быть всегда меньше Xk");
  await p.messages();
  await p.close();
});

test("axe-core finds nothing serious or critical, in Russian and in English, with a dialog open", async () => {
  for (const languages of [["ru-RU"], ["de-DE"]]) {
    const p = await page.open(browser, undefined, { languages });
    assert.deepEqual(await axe(p), [], `${languages[0]}: the page`);
    await p.click("Command1");
    await p.untilPaused();
    assert.deepEqual(await axe(p), [], `${languages[0]}: after the race`);
    await p.click("examplesButton");
    assert.deepEqual(await axe(p), [], `${languages[0]}: the examples`);
    await p.page.keyboard.press("Escape");
    await p.click("Command6");
    assert.deepEqual(await axe(p), [], `${languages[0]}: the manual`);
    await p.close();
  }
});
