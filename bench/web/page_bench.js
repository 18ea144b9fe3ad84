// The page's speed in headless chromium, beside the native program's:
//   steps a second at "максимум" with drawing every 100 steps ("NC графики"),
//   the WebAssembly/native ratio of the time per step for the same run,
//   the size of kalvo.html and the time from opening it to the first start,
//   a study of 100 points on the study's first workers and on those kept.
//
//   node bench/web/page_bench.js   (KALVO_PAGE, KALVO_BATCH; run by bench/web/run.sh)
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const page = require("../../tests/web/page_driver");

const root = path.resolve(__dirname, "../..");
const batch = process.env.KALVO_BATCH || path.join(root, "build/kalvo-batch");
const seconds = Number(process.env.KALVO_BENCH_SECONDS || 5);
const Dt = 0.005;

async function loadToFirstStart(browser) {
  const p = await browser.newPage();
  await p.setViewport({ width: 1280, height: 800 });
  const begin = Date.now();
  await p.goto(`file://${page.pageFile}`);
  await p.waitForSelector('body[data-ready="1"]');
  await p.click("#Command1");
  await p.waitForFunction(() => window.kalvo.stepping(), { polling: 5 });
  const ms = Date.now() - begin;
  await p.close();
  return ms;
}

// Steps a second at "максимум": the run goes on past the arrival for `seconds`.
async function pageStepsPerSecond(browser) {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.page.select("#Tempo", "максимум");
  await p.check("pauseAtArrival", false);
  await p.type(55, "100");
  // The time the program spends in the frames' steps, apart from drawing.
  await p.page.evaluate(() => {
    const frame = K.frame;
    window.stepTime = 0;
    K.frame = () => { const t = performance.now(); frame(); window.stepTime += performance.now() - t; };
  });
  await p.click("Command1");
  const begin = Date.now();
  await p.sleep(seconds * 1000);
  await p.click("Command2");
  const elapsed = (Date.now() - begin) / 1000;
  const stepping = await p.page.evaluate(() => window.stepTime / 1000);
  const steps = Math.round(Number((await p.whole([60]))[0].replace(",", ".")) / Dt);
  await p.close();
  return { perSecond: steps / elapsed, perStep: stepping / steps };
}

// The native time per step of the same run, from kalvo-batch (its panel
// records the drawing calls instead of drawing them).
function nativeSecondsPerStep(steps) {
  const begin = process.hrtime.bigint();
  execFileSync(batch, ["--decimal-comma", "Text55=100", "Command1", `ticks=${steps}`]);
  return Number(process.hrtime.bigint() - begin) / 1e9 / steps;
}

// A study of 100 points (Xк from 6 to 9, up to 2000 steps each, until every
// body has arrived), from "Начать" to "готово": the first right after the
// study's form opens (its workers start with it), the second on the workers kept.
async function studySeconds(browser) {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.click("studyButton");
  const run = async () => {
    await p.page.$eval("#studyPoints", (e) => { e.value = "100"; });
    await p.page.$eval("#studyProgress", (e) => { e.textContent = ""; });
    const begin = Date.now();
    await p.page.click("#dialogButtons button");
    await p.page.waitForFunction(() => document.getElementById("studyProgress").textContent.startsWith("готово"),
                                 { timeout: 120000, polling: 5 });
    return (Date.now() - begin) / 1000;
  };
  const first = await run();
  const kept = [];
  for (let k = 0; k < 3; k++) kept.push(await run());
  await p.close();
  return { first, kept: Math.min(...kept) };
}

(async () => {
  const browser = await page.launch();
  const studies = [];
  for (let k = 0; k < 3; k++) studies.push(await studySeconds(browser));
  const loads = [];
  for (let k = 0; k < 5; k++) loads.push(await loadToFirstStart(browser));
  loads.sort((a, b) => a - b);
  // The best of three runs, on either side: a shared machine only ever slows them.
  const runs = [];
  for (let k = 0; k < 3; k++) runs.push(await pageStepsPerSecond(browser));
  const perSecond = Math.max(...runs.map((r) => r.perSecond));
  const perStep = Math.min(...runs.map((r) => r.perStep));
  await browser.close();
  const steps = Math.round(perSecond * seconds);
  const native = Math.min(...[0, 1, 2].map(() => nativeSecondsPerStep(steps)));
  const result = {
    page_steps_per_second: Math.round(perSecond),
    page_microseconds_per_step: Number((perStep * 1e6).toFixed(2)),
    native_microseconds_per_step: Number((native * 1e6).toFixed(2)),
    wasm_to_native_time_per_step: Number((perStep / native).toFixed(2)),
    file_bytes: fs.statSync(page.pageFile).size,
    load_to_first_start_ms_median: loads[2],
    study_100_points_first_seconds: Math.min(...studies.map((r) => r.first)),
    study_100_points_seconds: Math.min(...studies.map((r) => r.kept)),
  };
  console.log(JSON.stringify(result, null, 2));
})();
