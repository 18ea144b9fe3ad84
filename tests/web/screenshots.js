// docs/page-1024x768.png and docs/page-1280x800.png anew: the page as a new
// user sees it after "Начать    эксперимент", when the default race has paused
// at the arrival.   node tests/web/screenshots.js
"use strict";
const path = require("node:path");
const page = require("./page_driver");

(async () => {
  const browser = await page.launch();
  for (const [width, height] of [[1024, 768], [1280, 800], [800, 1280]]) {
    const p = await page.open(browser, { width, height });
    await p.click("Command1");
    await p.untilPaused();
    await p.sleep(200);
    await p.page.screenshot({ path: path.resolve(__dirname, `../../docs/page-${width}x${height}.png`) });
    await p.close();
  }
  await browser.close();
})();
