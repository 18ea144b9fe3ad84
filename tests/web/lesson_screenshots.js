// docs/lesson-page-*.png anew: the page's lesson view after the default race
// has paused at the arrival, at a projector's, a monitor's, a tablet's and a
// phone's size.   node tests/web/lesson_screenshots.js
"use strict";
const path = require("node:path");
const page = require("./page_driver");

(async () => {
  const browser = await page.launch();
  for (const [width, height] of [
    [1024, 768],
    [1920, 1080],
    [820, 1180],
    [390, 844],
  ]) {
    const p = await page.open(browser, { width, height });
    // The lesson view is remembered: shown already after the first size.
    if (await p.page.$eval("#lessonButton", (b) => b.offsetParent !== null)) await p.click("lessonButton");
    await p.click("lessonStart");
    await p.untilPaused();
    await p.sleep(300);
    await p.page.screenshot({ path: path.resolve(__dirname, `../../docs/lesson-page-${width}x${height}.png`) });
    await p.close();
  }
  await browser.close();
})();
