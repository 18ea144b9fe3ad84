// What the page's script still decides by itself, without a browser: clipping
// a line to the picture, a colour and its lighter twin, the keys, the texts
// with their numbers, the shortened form a field shows.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const js = path.join(__dirname, "..", "..", "web", "js");

// The parts in one context, as the page has them in one script, over a
// document that has only what their top level asks for.
function load(names, globals = {}) {
  const context = vm.createContext({
    document: { createElement: () => ({ getContext: () => globals.measure ?? {} }) },
    ...globals,
  });
  for (const name of names) vm.runInContext(fs.readFileSync(path.join(js, name), "utf-8"), context, { filename: name });
  return context;
}

test("a line is clipped to the box, and nothing is left of one outside it", () => {
  const context = load(["pictures.js"]);
  // (arrays of the page's context, compared as arrays of this one)
  const clip = (...args) => {
    const cut = context.clip(...args);
    return cut && Array.from(cut);
  };
  assert.deepEqual(clip(1, 1, 5, 5, 0, 0, 10, 10), [1, 1, 5, 5], "inside: as it is");
  assert.deepEqual(clip(-5, 5, 15, 5, 0, 0, 10, 10), [0, 5, 10, 5], "across: cut at both edges");
  assert.deepEqual(clip(5, -10, 5, 20, 0, 0, 10, 10), [5, 0, 5, 10], "upright");
  assert.equal(clip(-5, -5, -1, 20, 0, 0, 10, 10), null, "left of the box");
  assert.equal(clip(-5, 4, 4, -5, 0, 0, 10, 10), null, "past the corner");
  assert.deepEqual(clip(3, 3, 3, 3, 0, 0, 10, 10), [3, 3, 3, 3], "a point inside");
});

test("a colour is red, green, blue from the low byte up; the lighter one halfway to white", () => {
  const { css } = load(["pictures.js"]);
  assert.equal(css(0x0000ff), "rgb(255,0,0)");
  assert.equal(css(0x00ff00), "rgb(0,255,0)");
  assert.equal(css(0xff0000), "rgb(0,0,255)");
  assert.equal(css(0x0000ff, true), "rgb(255,127,127)");
  assert.equal(css(0x808080, true), "rgb(191,191,191)");
});

test("a key reads as the window's table writes it", () => {
  const { keyOf } = load(["form.js"]);
  assert.equal(keyOf({ key: "F5" }), "F5");
  assert.equal(keyOf({ key: "l", ctrlKey: true }), "Ctrl+L");
  assert.equal(keyOf({ key: "o", metaKey: true }), "Ctrl+O", "Cmd on a Mac");
  assert.equal(keyOf({ key: "s" }), "S");
  assert.equal(keyOf({ key: "F8", ctrlKey: true }), "Ctrl+F8");
});

test("a text's numbers fill its marks once, whatever they hold", () => {
  const { filled } = load(["study.js"]);
  assert.equal(filled("%1 из %2, осталось около %3 с", 3, 7, 12), "3 из 7, осталось около 12 с");
  assert.equal(filled("готово: %1", 5), "готово: 5");
  assert.equal(filled("%1 и %2", "%2", "x"), "%2 и x", "a value is not filled again");
  assert.equal(filled("%1 и %3", 1), "1 и %3", "a mark without a value stays");
});

test("a field shows the longest shortened form that fits, the shortest when none does", () => {
  const measure = { measureText: (t) => ({ width: 10 * [...t].length }) };
  // The program tries its forms with the script's measure of the field (here
  // the forms it has for this text, longest first).
  const candidates = ["-1,2345E-300", "-1,234…E-300", "-1,23…E-300", "-1,2…E-300", "-1,…E-300"];
  const asked = [];
  const K = { shortenedNumber: (t, fits) => (asked.push(t), candidates.find(fits) ?? candidates.at(-1)) };
  const { shortened } = load(["form.js"], { measure, K, getComputedStyle: () => ({ font: "" }) });
  const field = (width) => ({ clientWidth: width + 8 });
  assert.equal(shortened("-1,2345E-300", field(120)), "-1,2345E-300", "it fits");
  assert.deepEqual(asked, [], "a text that fits is not shortened");
  assert.equal(shortened("-1,2345E-300", field(110)), "-1,23…E-300");
  assert.equal(shortened("-1,2345E-300", field(30)), "-1,…E-300");
  assert.equal(shortened("-1,2345E-300", { clientWidth: 0 }), "-1,2345E-300", "a field not laid out yet");
});
