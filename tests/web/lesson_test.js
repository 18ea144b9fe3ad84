// The page's lesson view, drawn from the same session rules as the window's:
// the default race's finish on the board, the picture's share and type, the
// board over no drawn point, the light run's question as a bar, and back to
// the form.
//
//   node --test tests/web/lesson_test.js   (KALVO_PAGE, KALVO_CHROMIUM)
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const page = require("./page_driver");

let browser;
before(async () => { browser = await page.launch(); });
after(async () => { await browser.close(); });

const texts = (scene) => scene.items.filter((it) => it.k === "text").map((it) => it.t);

test("the lesson view: the default race's finish, the room it takes, and back to the form", async () => {
  const p = await page.open(browser);
  await p.click("lessonButton");
  assert.equal(await p.page.$eval("#form", (f) => f.hidden), true);
  await p.click("lessonStart");
  await p.untilPaused();
  await p.sleep(100);
  const scene = await p.page.evaluate(() => window.kalvo.lessonScene());
  const shown = texts(scene);
  assert.ok(shown.includes("★ 2 циклоида"), shown.join(" | "));
  assert.ok(shown.includes("2,405 с  (2,402 с)"));
  assert.ok(shown.includes("не доходит до Xк"));
  assert.ok(shown.includes("Все тела пришли"));
  assert.ok(scene.type >= 18);
  const [l, t, w, h] = scene.picture;
  assert.ok(w * h >= 0.7 * 1024 * 768, `the picture takes ${(w * h) / (1024 * 768)} of the page`);
  const [bl, bt, bw, bh] = scene.board;
  for (const it of scene.items.filter((i) => i.k === "dot" && i.cl))
    assert.ok(!(it.x >= bl && it.x <= bl + bw && it.y >= bt && it.y <= bt + bh), "a body under the board");
  assert.ok(l >= 0 && t >= 0);
  // The canvas shows it: far more than white.
  const ink = await p.page.$eval("#lessonCanvas", (c) => {
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let k = 0; k < d.length; k += 4) if (d[k] < 200 || d[k + 1] < 200 || d[k + 2] < 200) n++;
    return n;
  });
  assert.ok(ink > 5000, `${ink} pixels drawn`);
  await p.click("lessonBack");
  assert.equal(await p.page.$eval("#form", (f) => f.hidden), false);
  await p.close();
});

test("the light run asks in a bar under the lesson view's picture: Продолжить, then Стоп", async () => {
  const p = await page.open(browser);
  await p.click("lessonButton");
  await p.click("lessonLight");
  const barShown = () => p.page.$eval("#lessonGoOn", (b) => b.parentElement.style.display !== "none");
  await p.page.waitForFunction(() => document.getElementById("lessonGoOn").parentElement.style.display !== "none");
  assert.equal(await p.dialogText(), null, "no dialog over the page");
  await p.click("lessonGoOn");
  await p.page.waitForFunction(() => document.getElementById("lessonGoOn").parentElement.style.display !== "none");
  await p.click("lessonQuestionStop");
  assert.equal(await barShown(), false);
  // Two layers: ray 1 at boundary 8, as the window's run stopped at No.
  assert.deepEqual(await p.whole([34]), ["8"]);
  await p.sleep(100);
  const scene = await p.page.evaluate(() => window.kalvo.lessonScene());
  assert.ok(texts(scene).includes("луч 1"));
  assert.ok(!texts(scene).includes("Финиш"));
  await p.click("lessonBack");
  await p.close();
});

// In the form the question is a bar at the page's bottom, the form in reach
// behind it: Esc stops as "Нет" did (one layer: ray 1 at boundary 9, as
// kalvo-batch --answers no), the question follows the view on F11, and
// "Авто" ticks AutoPn and runs on to the end without asking.
test("the light run asks in a bar at the form's bottom: Esc stops, Авто runs to the end", async () => {
  const p = await page.open(browser);
  const bar = () => p.page.$eval("#questionBar", (b) => (b.hidden ? null : b.getBoundingClientRect().bottom));
  await p.click("Command11");
  assert.equal(await p.question(), "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
  assert.equal(await bar(), await p.page.evaluate(() => innerHeight), "at the page's bottom");
  assert.equal(await p.dialogText(), null);
  await p.page.keyboard.press("Escape");
  assert.equal(await p.question(), null);
  assert.deepEqual(await p.whole([34]), ["9"]);

  await p.click("Command11");
  await p.page.keyboard.press("F11");
  assert.equal(await bar(), null, "in the lesson view its own bar asks");
  assert.equal(await p.page.$eval("#lessonGoOn", (b) => b.parentElement.style.display), "flex");
  await p.page.keyboard.press("F11");
  assert.equal(await p.question(), "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
  await p.click("questionAuto");
  assert.equal(await p.question(), null);
  assert.equal(await p.page.$eval("#Check15", (c) => c.checked), true);
  const [t1] = await p.whole([39]);
  assert.ok(Math.abs(Number(t1.replace(",", ".")) - 35.289) < 0.0005, t1);
  await p.close();
});

// Two fingers on the lesson view's picture pinch it (the page's own touch
// input): apart twice as far, the scale doubles about their midpoint; the
// form's Mx stays as typed.
test("two fingers pinch the lesson view's picture", async () => {
  const p = await page.open(browser);
  await p.click("lessonButton");
  await p.sleep(100);
  const view = async () => (await p.page.evaluate(() => window.kalvo.lessonScene())).view;
  const box = await p.page.$eval("#lessonCanvas", (c) => {
    const r = c.getBoundingClientRect();
    return [r.left, r.top];
  });
  const [scale, x0, y0] = await view();
  const a = await p.page.touchscreen.touchStart(box[0] + 300, box[1] + 300);
  const b = await p.page.touchscreen.touchStart(box[0] + 400, box[1] + 300);
  await a.move(box[0] + 250, box[1] + 300);
  await b.move(box[0] + 450, box[1] + 300);
  await a.end();
  await b.end();
  await p.sleep(100);
  const [scale1, x1, y1] = await view();
  assert.ok(Math.abs(scale1 / scale - 2) < 1e-9, `${scale} → ${scale1}`);
  // The metre under the midpoint (350, 300) stays under it.
  assert.ok(Math.abs((350 - x1) / scale1 - (350 - x0) / scale) < 1e-9);
  assert.ok(Math.abs((y1 - 300) / scale1 - (y0 - 300) / scale) < 1e-9);
  assert.deepEqual(await p.whole([29]), ["2"]);
  await p.click("lessonBack");
  await p.close();
});

// The same fit rules as the window's: the Kepler orbit's body (Rz = 4 m) is
// drawn whole in the picture.
test("the lesson view takes in the field's body", async () => {
  const p = await page.open(browser);
  await p.example("Свободное тело на замкнутой орбите");
  await p.click("lessonButton");
  await p.click("lessonStart");
  await p.page.keyboard.press(" "); // stop
  assert.equal(await p.stepping(), false);
  await p.sleep(100);
  const scene = await p.page.evaluate(() => window.kalvo.lessonScene());
  const [l, t, w, h] = scene.picture;
  const edge = scene.items.find((it) => it.k === "path" && it.p.length > 1400);
  assert.ok(edge, "the body's edge is drawn");
  for (let k = 0; k < edge.p.length; k += 2) assert.ok(edge.p[k] >= l && edge.p[k] <= l + w && edge.p[k + 1] >= t && edge.p[k + 1] <= t + h);
  await p.click("lessonBack");
  await p.close();
});

// The light run shows the square of the form's Mx: at Mx = 6 more metres, so
// fewer pixels to the metre, than at 2.
test("the light run in the lesson view shows the square of the form's Mx", async () => {
  const p = await page.open(browser);
  const scales = {};
  for (const mx of ["2", "6"]) {
    await p.page.evaluate((v) => {
      const input = document.getElementById("Text29");
      input.value = v;
      input.dispatchEvent(new Event("change"));
    }, mx);
    await p.click("lessonButton");
    await p.click("lessonLight");
    if (await p.page.$eval("#lessonAuto", (b) => b.parentElement.style.display !== "none")) await p.click("lessonAuto");
    assert.equal(await p.page.$eval("#lessonAuto", (b) => b.parentElement.style.display), "none");
    await p.sleep(100);
    const scene = await p.page.evaluate(() => window.kalvo.lessonScene());
    assert.ok(texts(scene).includes("луч 1"));
    scales[mx] = scene.view[0];
    await p.click("lessonBack");
  }
  assert.ok(scales["6"] < 0.7 * scales["2"], JSON.stringify(scales));
  await p.close();
});
