// The page as a user meets it, in headless chromium: opened from a file://
// path, clicked, typed into, files uploaded and downloaded. Where the desktop's
// numbers are known, the page must show them; where kalvo-batch can do the same
// actions, the page must write the same bytes.
//
//   node --test tests/web/page_test.js   (KALVO_PAGE, KALVO_BATCH, KALVO_CHROMIUM)
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const page = require("./page_driver");

const root = path.resolve(__dirname, "../..");
const batch = process.env.KALVO_BATCH || path.join(root, "build/kalvo-batch");
let browser;

before(async () => { browser = await page.launch(); });
after(async () => { await browser.close(); });

function runBatch(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-batch-"));
  const out = execFileSync(batch, ["--decimal-comma", "--data-dir", dir, ...args], { encoding: "utf8" });
  const dat = path.join(dir, "kalvo.dat");
  return { json: JSON.parse(out), dat: fs.existsSync(dat) ? fs.readFileSync(dat) : Buffer.alloc(0) };
}

test("the default race: travel times 2,85 / 2,405 / 2,43 / 2,47, the pause at the arrival, the bodies as dots", async () => {
  const p = await page.open(browser);
  await p.click("Command1");
  await p.untilPaused();
  assert.deepEqual(await p.shown([61, 62, 63, 64, 65]), ["2,85", "2,405", "2,43", "2,47", "—"]);
  const notes = await p.notes();
  assert.equal(notes.view.note, "Все тела пришли");
  assert.equal(notes.bodies.length, 5);
  assert.deepEqual(notes.view.legend.map((e) => e[0]),
                   ["1 прямая", "2 циклоида", "3 парабола", "4 дуга", "5 свободное движение"]);
  // The picture got the drawing: far more than the white of an empty view.
  assert.ok(await p.inkPixels("Picture1") > 2000);
  // Everything came with the file: nothing was asked of the network.
  assert.deepEqual(p.requests, []);
  // "Продолжить" goes on after the pause.
  const T = (await p.whole([60]))[0];
  await p.click("Command3");
  await p.untilTimePasses(Number(T.replace(",", ".")));
  await p.click("Command2");
  assert.notEqual((await p.whole([60]))[0], T);
  await p.close();
});

test("the fields, read-outs and kalvo.dat are those kalvo-batch gives for the same actions", async () => {
  const p = await page.open(browser);
  const steps = async () => Math.round(Number((await p.whole([60]))[0].replace(",", ".")) / 0.005);
  await p.check("Check6", true);        // "File": the run's records into kalvo.dat
  await p.type(57, "3");               // "NC файла"
  await p.click("Command1");
  await p.untilTimePasses(0.5);
  await p.click("Command2");           // stopped during the race …
  const first = await steps();
  await p.type(51, "0,5");             // … a new Mt …
  await p.click("Command3");           // … and on to the pause at the arrival
  await p.untilPaused();
  const second = (await steps()) - first;
  await p.click("Command10");          // one step past the arrival, twice
  await p.click("Command10");
  await p.type(29, "3");               // a new Mx after the run
  await p.click("Command7");           // preview
  assert.ok(first > 0 && second > 0);
  const native = runBatch(["Check6=1", "Text57=3", "Command1", `ticks=${first}`, "Command2", "Text51=0,5", "Command3",
                           `ticks=${second}`, "Command10", "Command10", "Text29=3", "Command7"]);
  const fields = await p.allWhole();
  for (const [name, text] of Object.entries(native.json.fields)) assert.equal(fields[name], text, name);
  const dat = await p.download(() => p.click("dataFileButton"), "kalvo.dat");
  assert.ok(native.dat.length > 10000);
  assert.ok(dat.equals(native.dat), "kalvo.dat differs from kalvo-batch's");
  await p.close();
});

test("a logged run stops with a message when kalvo.dat would outgrow the page's memory", async () => {
  const p = await page.open(browser);
  await p.page.evaluate(() => window.kalvo.setDataFileLimit(20000));
  await p.check("Check6", true);
  await p.type(57, "1");
  await p.click("Command1");
  await p.page.waitForFunction(() => !document.getElementById("dialog").hidden, { timeout: 10000 });
  assert.equal(await p.stepping(), false);
  const [said] = await p.messages();
  assert.ok(said.startsWith("Файл kalvo.dat в памяти страницы достиг"));
  const dat = await p.download(() => p.click("dataFileButton"), "kalvo.dat");
  assert.ok(dat.length > 20000 && dat.toString("latin1").endsWith("\r\n"));
  await p.close();
});

// After the limit's message the file is no dead end: downloading it or
// "Очистить kalvo.dat" frees it, and the next run (a new start or "Продолжить")
// logs again from an empty file.
test("kalvo.dat at its limit is freed by its download or by clearing it, and the next run logs", async () => {
  const p = await page.open(browser);
  await p.page.evaluate(() => window.kalvo.setDataFileLimit(20000));
  await p.check("Check6", true);
  await p.type(57, "1");
  const untilTheLimit = async () => {
    await p.page.waitForFunction(() => !document.getElementById("dialog").hidden, { timeout: 10000 });
    const [said] = await p.messages();
    assert.ok(said.startsWith("Файл kalvo.dat в памяти страницы достиг"), said);
    assert.ok(said.includes("«Очистить kalvo.dat» в меню рисунка"), said);
    assert.equal(await p.stepping(), false);
  };
  for (const [free, next] of [["download", "Command1"], ["clear", "Command3"], ["clear", "Command1"]]) {
    await p.click(next);
    await untilTheLimit();
    // Until it is freed, a run stops at once.
    await p.click("Command3");
    await untilTheLimit();
    if (free === "download") {
      const dat = await p.download(() => p.click("dataFileButton"), "kalvo.dat");
      assert.ok(dat.length > 20000 && dat.toString("latin1").endsWith("\r\n"));
    } else {
      await p.menu("Picture1", "Очистить kalvo.dat");
    }
    assert.equal(await p.page.evaluate(() => window.kalvo.unsavedRecords()), false, free);
    // (room for what a loaded machine steps before the run is stopped again)
    await p.page.evaluate(() => window.kalvo.setDataFileLimit(1 << 20));
    await p.click("Command3"); // it runs on, logging into the empty file
    await p.page.waitForFunction(() => K.dataFileSize() > 0, { timeout: 10000, polling: 20 });
    assert.ok(await p.stepping(), `${free}: the run goes on`);
    assert.equal(await p.dialogText(), null);
    await p.click("Command2");
    const dat = await p.download(() => p.click("dataFileButton"), "kalvo.dat");
    assert.ok(dat.length > 0 && dat.length < 20000 * 3, `${free}: a new file, ${dat.length} bytes`);
    await p.menu("Picture1", "Очистить kalvo.dat");
    await p.page.evaluate(() => window.kalvo.setDataFileLimit(20000));
  }
  await p.close();
});

// A page closed with records nobody downloaded asks first; once they are
// downloaded, it closes without a word.
test("closing the page with records not downloaded asks first", async () => {
  const p = await page.open(browser);
  const asked = [];
  p.page.on("dialog", async (d) => {
    asked.push(d.type());
    await d.dismiss();
  });
  const unloads = () => p.page.evaluate(() => !window.dispatchEvent(new Event("beforeunload", { cancelable: true })));
  assert.equal(await unloads(), false, "nothing logged yet");
  await p.click("Command1"); // "File" off: a header, no record
  await p.click("Command2");
  assert.equal(await unloads(), false, "a start without records");
  await p.check("Check6", true);
  await p.click("Command1");
  await p.untilTimePasses(0.1);
  await p.click("Command2");
  assert.equal(await unloads(), true, "records not downloaded");
  await p.download(() => p.click("dataFileButton"), "kalvo.dat");
  assert.equal(await unloads(), false, "downloaded");
  await p.click("Command3");
  await p.untilTimePasses(0.3);
  await p.click("Command2");
  assert.equal(await unloads(), true, "records since");
  // The browser's own question, answered "stay".
  await p.page.close({ runBeforeUnload: true });
  await p.page.waitForFunction(() => true);
  assert.deepEqual(asked, ["beforeunload"]);
  await p.close();
});

// The file reaches the script in pieces (a Blob of views into the program's
// memory, never one string of it): a file of several pieces comes whole, the
// bytes kalvo-batch writes for the same steps.
test("kalvo.dat of several pieces downloads byte for byte", async () => {
  const p = await page.open(browser);
  await p.page.select("#Tempo", "максимум");
  await p.check("pauseAtArrival", false);
  await p.check("Check6", true);
  await p.type(57, "1");
  await p.type(55, "100");
  await p.click("Command1");
  await p.page.waitForFunction(() => K.dataFileSize() > 9 << 20, { timeout: 120000, polling: 100 });
  await p.click("Command2");
  const steps = Math.round(Number((await p.whole([60]))[0].replace(",", ".")) / 0.005);
  const dat = await p.download(() => p.click("dataFileButton"), "kalvo.dat", 60000);
  assert.ok(dat.length > 2 * (4 << 20), `more than two pieces: ${dat.length} bytes`);
  const native = runBatch(["Check6=1", "Text57=1", "Text55=100", "Command1", `ticks=${steps}`, "Command2"]);
  assert.equal(dat.length, native.dat.length);
  assert.ok(dat.equals(native.dat), "kalvo.dat differs from kalvo-batch's");
  await p.page.select("#Tempo", "реальное время"); // as the next opening should find them
  await p.check("pauseAtArrival", true);
  await p.close();
});

test("an example opens by upload, with its fields in the page's decimal comma", async () => {
  const p = await page.open(browser);
  await p.upload(path.join(root, "examples/03-soft-guide.kalvo"));
  assert.equal(await p.title(), "Kalvo1 — 03-soft-guide");
  assert.deepEqual(await p.whole([4, 54]), ["20", "0,005"]);
  assert.deepEqual(await p.messages(), []);
  // A file dropped on the page: a set-up opens, anything else is answered.
  const drop = (name, text) => p.page.evaluate((n, t) => {
    const data = new DataTransfer();
    data.items.add(new File([t], n));
    window.dispatchEvent(new DragEvent("drop", { dataTransfer: data, cancelable: true }));
  }, name, text);
  await drop("заметки.txt", "{}");
  assert.deepEqual(await p.messages(), ["Сюда можно перетащить только файл опыта Kalvo (*.kalvo), один."]);
  await drop("04-friction.kalvo", fs.readFileSync(path.join(root, "examples/04-friction.kalvo"), "utf8"));
  await p.page.waitForFunction(() => window.kalvo.idle());
  assert.equal(await p.title(), "Kalvo1 — 04-friction");
  await p.upload(path.join(root, "examples/03-soft-guide.kalvo"));
  // The bundled list opens the same file.
  const q = await page.open(browser);
  await q.example("Мягкая направляющая");
  assert.deepEqual(await q.allWhole(), await p.allWhole());
  await q.close();
  await p.close();
});

test("a set-up that cannot be used is refused whole, with its message", async () => {
  const cases = [
    { name: "чужой.kalvo", text: '{"format": "kalvo-setup", "version": 2, "texts": {"Text1": "7", "Text99": "1"}}',
      message: "Файл «чужой.kalvo»: в окне нет поля или переключателя «Text99»." },
    { name: "новый.kalvo", text: '{"format": "kalvo-setup", "version": 9}',
      message: "Файл «новый.kalvo» записан более новой версией Kalvo (версия формата 9); эта программа открывает опыты версии 2." },
    { name: "текст.kalvo", text: "не JSON",
      message: "Файл «текст.kalvo» не является файлом опыта: это не текст JSON (ошибка у байта 1)." },
    { name: "большой.kalvo", text: " ".repeat(3 << 20),
      message: "Файл «большой.kalvo» слишком велик для файла опыта (больше 1 МБ)." },
    // Once, such a file showed m1 = 999 and q1 = 1 while the model held other texts.
    { name: "разделители.kalvo",
      text: '{"format": "kalvo-setup", "version": 2, "texts": {"Text1": "1\\u001f999\\u001e777", "Text4": "-5"}}',
      message: "Файл «разделители.kalvo»: в тексте «Text1» есть управляющий символ." },
    { name: "хвост.kalvo", text: '{"format": "kalvo-setup", "version": 2, "texts": {"Text4": "7"}}\0garbage',
      message: "Файл «хвост.kalvo» не является файлом опыта: это не текст JSON (ошибка у байта 65)." },
    // A name with the separators the page once split its messages at: one message, escaped.
    { name: "a\x1eb\x1fc.kalvo", text: "не JSON",
      message: "Файл «a\\x1eb\\x1fc.kalvo» не является файлом опыта: это не текст JSON (ошибка у байта 1)." },
  ];
  const p = await page.open(browser);
  const before = await p.allWhole();
  for (const c of cases) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-setup-")), c.name);
    fs.writeFileSync(file, c.text);
    await p.upload(file);
    assert.deepEqual(await p.messages(), [c.message], c.name);
    assert.deepEqual(await p.allWhole(), before, c.name);
    assert.equal(await p.title(), "Kalvo1");
  }
  await p.close();
});

test("a set-up saved in the page opens again to the same fields and switches", async () => {
  const p = await page.open(browser);
  await p.type(19, "6,5");
  await p.check("Check3", false);
  await p.select("Option5");
  const saved = await p.download(() => p.click("saveSetupButton"), "опыт.kalvo");
  const setup = JSON.parse(saved.toString("utf8"));
  assert.equal(setup.texts.Text19, "6.5");
  assert.equal(setup.switches.Tempo, "реальное время");
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-saved-")), "опыт.kalvo");
  fs.writeFileSync(file, saved);
  const q = await page.open(browser);
  await q.upload(file);
  assert.deepEqual(await q.allWhole(), await p.allWhole());
  assert.equal(await q.switches(), await p.switches());
  await q.close();
  await p.close();
});

test("a title and a task typed in «Описание опыта…» are saved, shown after opening, and a tab is refused", async () => {
  const p = await page.open(browser);
  const panel = () => p.page.evaluate(() => {
    const e = document.getElementById("setupDescriptionPanel");
    return e.hidden ? null : e.textContent;
  });
  assert.equal(await panel(), null, "a new set-up has neither");
  const describe = async (title, task) => {
    await p.click("describeSetupButton");
    await p.page.evaluate((a, b) => {
      document.getElementById("setupTitle").value = a;
      document.getElementById("setupTask").value = b;
    }, title, task);
    await p.page.click("#dialogButtons button"); // OK
  };
  await describe("Опыт", "a\tb");
  assert.equal(await p.dialogText(),
               "В названии и задании не может быть управляющих символов (табуляции и подобных): уберите их.");
  await p.page.click("#dialogButtons button"); // OK: the dialog again, with the texts as typed
  assert.equal(await p.page.evaluate(() => document.getElementById("setupTask").value), "a\tb");
  await p.page.click("#dialogButtons button:last-child"); // Cancel
  assert.equal(await panel(), null, "nothing taken");
  await describe("Наклонная плоскость", "1. Нажмите «Начать эксперимент».\n2. Запишите T1.");
  assert.equal(await panel(), "Наклонная плоскость — 1. Нажмите «Начать эксперимент».\n2. Запишите T1.");
  const saved = JSON.parse((await p.download(() => p.click("saveSetupButton"), "опыт.kalvo")).toString("utf8"));
  assert.equal(saved.title, "Наклонная плоскость");
  assert.equal(saved.description, "1. Нажмите «Начать эксперимент».\n2. Запишите T1.");
  assert.equal(saved.version, 2);
  await p.click("newSetupButton");
  assert.equal(await panel(), null);
  await p.example("Брахистохрона: гонка пяти тел");
  assert.match(await panel(), /^Брахистохрона: гонка пяти тел — Пять копий тела/);
  assert.deepEqual(await p.overflow(), [], "the panel takes its room from the oscillogram");
  await p.close();
});

// The question is a bar at the form's bottom, not a dialog: the form stays in
// sight and in reach while it waits.
test("the light run asks after every layer in the page; the answers are those of kalvo-batch", async () => {
  for (const answers of [[], ["yes", "yes", "no"]]) {
    const p = await page.open(browser);
    await p.click("Command11");
    let asked = 0;
    for (;;) {
      const q = await p.question();
      if (!q) break;
      assert.equal(q, "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
      assert.equal(await p.dialogText(), null, "no dialog over the form");
      assert.ok(await p.page.$eval("#form", (f) => !f.hidden && f.offsetHeight > 0));
      const a = answers[asked] || "yes";
      asked++;
      await p.answer(a === "yes");
    }
    const native = runBatch(answers.length ? ["--answers", answers.join(","), "Command11"] : ["Command11"]);
    assert.equal(asked, native.json.messages.length);
    const fields = await p.allWhole();
    for (const n of [34, 35, 36, 37, 38, 39, 44, 45, 46, 47, 48, 49])
      assert.equal(fields[`Text${n}`], native.json.fields[`Text${n}`], `Text${n} after ${answers}`);
    assert.equal(await p.labelText(34), "гр.1");
    await p.close();
  }
});

// A field's text as the page's script sets it, the edit finished.
function setField(p, n, text) {
  return p.page.evaluate((k, t) => {
    const input = document.getElementById(`Text${k}`);
    input.value = t;
    input.dispatchEvent(new Event("change"));
  }, n, text);
}

// A number text of any length: the field shows it shortened (the integer part
// whole), the page goes on, a start refuses it as it refuses any bad input,
// and a set-up that brings one opens.
test("number texts of any length are shown shortened and refused by the start", async () => {
  const p = await page.open(browser);
  const long = [["1," + "5".repeat(20000), (shown) => shown.startsWith("1,5") && shown.endsWith("…") && shown.length < 40],
                ["9".repeat(20000), (shown) => shown === "9".repeat(20000)]];
  for (const [text, shownOk] of long) {
    await setField(p, 4, text);
    assert.deepEqual(await p.whole([4]), [text]);
    assert.ok(shownOk((await p.shown([4]))[0]), text.slice(0, 10));
    await p.click("Command1");
    assert.deepEqual(await p.messages(), ["Введите правильно данные"]);
    assert.equal(await p.stepping(), false);
  }
  // The longest text read (C1 = 1000 N/m in 100 characters) and one character more.
  await setField(p, 4, "0".repeat(96) + "1000");
  await p.click("Command1");
  assert.deepEqual(await p.messages(), []);
  await p.click("Command2");
  await setField(p, 4, "0".repeat(97) + "1000");
  await p.click("Command1");
  assert.deepEqual(await p.messages(), ["Введите правильно данные"]);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-long-")), "длинный.kalvo");
  fs.writeFileSync(file, JSON.stringify({ format: "kalvo-setup", version: 2, texts: { Text4: `1.${"7".repeat(100000)}` } }));
  await p.upload(file);
  assert.deepEqual(await p.messages(), []);
  // (beyond the longest number text, it is no number: kept as the file has it)
  assert.ok((await p.whole([4]))[0] === `1.${"7".repeat(100000)}`);
  await p.click("Command1");
  assert.deepEqual(await p.messages(), ["Введите правильно данные"]);
  await p.close();
});

// Fields reach the script as arrays: a text holding the separators they were
// once joined by stays that field's text, every other field its own.
test("a field's text with control characters stays in its field", async () => {
  const p = await page.open(browser);
  const before = await p.allWhole();
  await setField(p, 1, "1\u001f999\u001e777");
  const after = await p.allWhole();
  assert.equal(after.Text1, "1\u001f999\u001e777");
  for (const [name, text] of Object.entries(before)) if (name !== "Text1") assert.equal(after[name], text, name);
  await p.click("Command1");
  assert.deepEqual(await p.messages(), ["Введите правильно данные"]);
  await p.close();  // and no TypeError on any refresh
});

test("a scale typed during a run is taken when it is a number, refused when it is 0", async () => {
  const p = await page.open(browser);
  await p.click("Command1");
  await p.type(29, "0");
  assert.deepEqual(await p.messages(), ["Введите правильно данные"]);
  assert.deepEqual(await p.whole([29]), ["2"]);
  await p.type(29, "3");
  assert.deepEqual(await p.messages(), []);
  assert.ok(await p.stepping());
  await p.close();
});

test("the data as CSV and the pictures as PNG", async () => {
  const p = await page.open(browser);
  await p.click("Picture2", "right");
  await p.menuItem("Сохранить данные…");
  assert.deepEqual(await p.messages(), ["Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой."]);
  await p.click("Command1");
  await p.untilPaused();
  const csv = (await p.download(() => p.menu("Picture2", "Сохранить данные…"), "данные.csv")).toString("utf8");
  const lines = csv.split("\r\n");
  assert.ok(lines[0].startsWith("\ufeffT, с [T];X1, м [X1];"));
  assert.ok(lines.length > 500);
  const png = await p.download(() => p.menu("Picture1", "Сохранить рисунок…"), "picture1.png");
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  assert.ok(png.readUInt32BE(16) >= 1600);
  await p.close();
});

// The CSV's columns by heading, each a list of the cells' texts.
function csvColumns(text) {
  const [head, ...rows] = text.replace(/^\ufeff/, "").split("\r\n").filter((l) => l.length > 0);
  const names = head.split(";");
  return Object.fromEntries(names.map((n, k) => [n, rows.map((r) => r.split(";")[k])]));
}

test("energies and graphs: the bars hold the read-outs, the graph the trace, both drawn from the pictures' menu", async () => {
  const p = await page.open(browser);
  await p.click("Command1");
  await p.untilPaused();
  assert.equal(await p.page.$eval("#energies", (e) => e.hidden), true);
  await p.menu("Picture1", "Энергии и графики…");
  assert.equal(await p.page.$eval("#energies", (e) => e.hidden), false);
  // Trajectory 1 is the one the read-outs show; every step is a display step.
  const values = await p.page.evaluate(() => window.kalvo.energyValues());
  const mine = Object.fromEntries(values.filter(([i]) => i === 1).map(([, symbol, v]) => [symbol, v]));
  const fields = { Ev: 37, Em: 38, Eq: 39, EC1: 46, E: 47, E0: 48, Ej1: 49 };
  const whole = await p.whole(Object.values(fields));
  Object.keys(fields).forEach((symbol, k) => {
    assert.equal(Number(mine[symbol].toPrecision(15)), Number(whole[k].replace(",", ".")), symbol);
  });
  assert.equal(new Set(values.map(([i]) => i)).size, 5, "every trajectory taking part has its bars");
  // The graph's Y of every trajectory is the trace's, row for row.
  const graph = csvColumns(await p.page.evaluate(() => window.kalvo.graphCsv(1, -1, 0b111110)));
  const trace = csvColumns((await p.download(() => p.menu("Picture2", "Сохранить данные…"), "данные.csv")).toString("utf8"));
  for (let i = 1; i <= 5; ++i) assert.deepEqual(graph[`Y${i}, м [Y${i}]`], trace[`Y${i}, м [Y${i}]`], `Y${i}`);
  assert.ok(graph["T, с [T]"].length > 500);
  // Both pictures are painted, and saved as the window saves them.
  const ink = (id) => p.page.evaluate((cid) => {
    const c = document.getElementById(cid);
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let k = 0; k < d.length; k += 4) if (d[k] !== 255 || d[k + 1] !== 255 || d[k + 2] !== 255) n++;
    return n;
  }, id);
  assert.ok(await ink("energyBars") > 5000);
  assert.ok(await ink("timeGraph") > 5000);
  const png = await p.download(() => p.click("saveGraphPng"), "график.png");
  assert.ok(png.readUInt32BE(16) >= 1600);
  const svg = (await p.download(() => p.click("saveBarsSvg"), "энергии.svg")).toString("utf8");
  assert.ok(svg.startsWith("<?xml") && svg.includes("E − E0 = "));
  // Esc closes it; the form is as it was.
  await p.page.focus("#energiesClose");
  await p.page.keyboard.press("Escape");
  assert.equal(await p.page.$eval("#energies", (e) => e.hidden), true);
  await p.close();
});

test("About shows the manual in the page; a tap on a touch screen starts the race", async () => {
  const p = await page.open(browser, { width: 1280, height: 800, hasTouch: true, isMobile: true });
  await p.page.tap("#Command6");
  const manual = await p.dialogText();
  assert.ok(manual.startsWith("Программа Kalvo моделирует движение одного тела"));
  await p.page.tap("#dialogButtons button");
  assert.equal(await p.dialogText(), null);
  await p.page.tap("#Command1");
  assert.ok(await p.stepping());
  await p.close();
});

test("a study runs in Web Workers the experiments the page itself runs, with the same times", async () => {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.click("Command1");
  await p.untilPaused();
  const times = await p.shown([61, 62, 63, 64]);
  await p.click("studyButton");
  await p.page.click("#dialogButtons button");  // "Начать": Xк from 6 to 9 in 7 points
  await p.page.waitForFunction(() => document.getElementById("studyProgress").textContent.startsWith("готово"),
                               { timeout: 30000, polling: 100 });
  const rows = await p.page.$$eval("#studyTable div", (ds) => ds.map((d) => d.textContent));
  assert.equal(rows.length, 7);
  assert.equal(rows[6], `Xк = 9:   T1 = ${times[0]}   T2 = ${times[1]}   T3 = ${times[2]}   T4 = ${times[3]}   T5 = —`);
  await p.close();
});

// kalvo-batch --sweep on the default set-up, its CSV rows split into cells.
function sweepRows(sweep, columns) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "kalvo-batch-"));
  const out = execFileSync(batch, ["--decimal-comma", "--data-dir", dir, "--sweep", sweep, "--columns", columns,
                                   "Command1", "ticks=2000"], { encoding: "utf8" });
  return out.replace(/^\ufeff/, "").split("\r\n").filter((l) => l !== "").slice(1).map((l) => l.split(";"));
}

// The study's form filled in as a user does and begun; its points once all are done.
async function study(p, field, from, to, points) {
  await p.page.select("#studyField", String(field));
  for (const [id, text] of [["studyFrom", from], ["studyTo", to], ["studyPoints", points]]) {
    await p.page.$eval(`#${id}`, (e) => e.select());
    await p.page.keyboard.press("Backspace");
    if (text) await p.page.type(`#${id}`, text);
  }
  await p.page.$eval("#studyProgress", (e) => { e.textContent = ""; });  // not the last study's "готово"
  await p.page.click("#dialogButtons button");  // "Начать"
  await p.page.waitForFunction(() => document.getElementById("studyProgress").textContent.startsWith("готово"),
                               { timeout: 30000, polling: 100 });
  return p.page.evaluate(() => window.kalvo.study());
}

// N points from A to B are the step (B − A) / (N − 1) of --sweep, written as the
// number it is; 0,1 and 1/3 have no exact binary form. Xк not to the right of
// Xн = -9: the start refuses, a message and no times.
test("a study's rows are kalvo-batch --sweep's for the same axis, steps not whole included", async () => {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.click("studyButton");
  for (const [from, to, points, sweep] of [["0", "1", "4", "Text19=0:1:0.3333333333333333"],
                                           ["0", "1", "11", "Text19=0:1:0.1"],
                                           ["-9,5", "-8,5", "3", "Text19=-9.5:-8.5:0.5"]]) {
    const shown = await study(p, 19, from, to, points);
    const rows = sweepRows(sweep, "Tk[1],Tk[2],Tk[3],Tk[4],Tk[5],messages");
    assert.equal(shown.length, rows.length, sweep);
    shown.forEach((point, k) => {
      const whole = [1, 2, 3, 4, 5].map((i) => point.result.trajectories.find((t) => t.i === i)?.whole ?? "");
      assert.deepEqual([point.text, ...whole, point.result.messages.join(" | ")], rows[k], `${sweep}, point ${k}`);
    });
  }
  await p.close();
});

test("a study with a box left empty or unusable is refused with a message, and nothing runs", async () => {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.click("studyButton");
  const before = await p.page.evaluate(() => window.kalvo.study().length);
  for (const [from, to, points, said] of [["", "9", "7", "«Xк»: введите число в поле «от»."],
                                          ["6", "", "7", "«Xк»: введите число в поле «до»."],
                                          ["6", "9", "", "«Xк»: введите число в поле «число точек»."],
                                          ["6.5", "9", "7", "«Xк»: введите число в поле «от»."],
                                          ["6", "9", "2,5", "«Xк»: число точек — целое от 1 до 1000."],
                                          ["6", "9", "0", "«Xк»: число точек — целое от 1 до 1000."],
                                          ["6", "9", "5000", "«Xк»: число точек — целое от 1 до 1000."]]) {
    for (const [id, text] of [["studyFrom", from], ["studyTo", to], ["studyPoints", points]])
      await p.page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
    await p.page.click("#dialogButtons button");  // "Начать"
    assert.equal(await p.page.$eval("#studyProgress", (e) => e.textContent), said);
    assert.equal(await p.page.evaluate(() => window.kalvo.study().length), before);
  }
  // The steps as the window's study's box holds them: a whole number from 1 to 10 000 000.
  for (const [id, text] of [["studyFrom", "6"], ["studyTo", "9"], ["studyPoints", "7"]])
    await p.page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
  for (const steps of ["-5", "0", "2,5", "", "10000001", "1e12"]) {
    await p.page.$eval("#studyLimit", (e, t) => { e.value = t; }, steps);
    await p.page.click("#dialogButtons button");  // "Начать"
    assert.equal(await p.page.$eval("#studyProgress", (e) => e.textContent), "Введите правильно данные", steps);
    assert.equal(await p.page.evaluate(() => window.kalvo.study().length), before, steps);
  }
  await p.close();
});

// A study stopped says so once, however often "Отмена" is pressed; its workers
// stay for the next study, which starts none of its own.
test("a study cancelled says so once, and the next study runs on the same workers", async () => {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.page.evaluate(() => {
    const Original = window.Worker;
    window.workersStarted = 0;
    window.Worker = class extends Original {
      constructor(...args) {
        super(...args);
        window.workersStarted++;
      }
    };
  });
  await p.click("studyButton");
  const pool = await p.page.evaluate(() => window.workersStarted);
  assert.ok(pool >= 1 && pool <= 4, `${pool} workers`);
  const buttons = () => p.page.$$("#dialogButtons button");
  const progress = () => p.page.$eval("#studyProgress", (e) => e.textContent);
  await (await buttons())[1].click();  // "Отмена" with nothing running
  assert.equal(await progress(), "");
  // Long points: without "до прихода всех тел", 10 000 000 steps each.
  await p.page.$eval("#studyLimit", (e) => { e.value = "10000000"; });
  await p.page.$eval("#studyUntil", (e) => { e.checked = false; });
  await (await buttons())[0].click();  // "Начать"
  const begun = await progress();
  await (await buttons())[1].click();
  await (await buttons())[1].click();
  assert.equal(await progress(), `${begun} — отменено`);
  // Two studies to their end: the workers of the cancelled one that were busy
  // are replaced once, the rest are kept.
  await p.page.$eval("#studyLimit", (e) => { e.value = "2000"; });
  await p.page.$eval("#studyUntil", (e) => { e.checked = true; });
  await study(p, 19, "6", "9", "7");
  const afterFirst = await p.page.evaluate(() => window.workersStarted);
  assert.ok(afterFirst <= 2 * pool, `${afterFirst} workers after the first study`);
  const shown = await study(p, 19, "6", "9", "20");
  assert.equal(shown.length, 20);
  assert.equal(await p.page.evaluate(() => window.workersStarted), afterFirst, "no worker started for the second");
  await p.close();
});

// The chart's grid lines stand at round values: a step of 1, 2 or 5 times a
// power of ten, at most six lines, each written as the read-outs write numbers.
test("the study's chart has its grid lines at round values", async () => {
  const p = await page.open(browser);
  const cases = [
    [6, 9, ["6", "7", "8", "9"]],
    [0, 1, ["0", "0,2", "0,4", "0,6", "0,8", "1"]],
    [-9.5, -8.5, ["-9,4", "-9,2", "-9", "-8,8", "-8,6"]],
    [2.2, 2.9, ["2,2", "2,4", "2,6", "2,8"]],
    [0.0001, 0.00035, ["0,0001", "0,00015", "0,0002", "0,00025", "0,0003", "0,00035"]],
    [-3e6, 7e6, ["-2000000", "0", "2000000", "4000000", "6000000"]],
    [5, 5, ["5"]],
  ];
  for (const [lo, hi, texts] of cases) {
    const ticks = await p.page.evaluate((a, b) => JSON.parse(K.studyTicks(a, b)), lo, hi);
    assert.deepEqual(ticks.map((t) => t[1]), texts, `${lo} … ${hi}`);
    for (const [v] of ticks) assert.ok(v >= lo && v <= hi, `${v} in ${lo} … ${hi}`);
  }
  await p.close();
});

// As on the desktop, whose About and study are windows of their own: a race
// goes on behind them; a message still holds it.
test("About and the study do not pause a running race", async () => {
  const p = await page.open(browser, { width: 1280, height: 800 });
  await p.click("Command1");
  for (const open of [() => p.click("Command6"), () => p.click("studyButton")]) {
    const T = Number((await p.whole([60]))[0].replace(",", "."));
    await open();
    assert.notEqual(await p.dialogText(), null);
    await p.untilTimePasses(T + 0.2);
    assert.ok(await p.stepping());
    await p.page.keyboard.press("Escape");
    assert.equal(await p.dialogText(), null);
  }
  await p.click("Command2");
  await p.close();
});

test("the page fits 1024×768 and a 1280×800 tablet held either way", async () => {
  for (const [width, height] of [[1024, 768], [1280, 800], [800, 1280]]) {
    const p = await page.open(browser, { width, height });
    const overflow = await p.overflow();
    assert.deepEqual(overflow, [], `${width}×${height}`);
    await p.close();
  }
});

test("the pace and the pause at the arrival are remembered for the next opening", async () => {
  const p = await page.open(browser);
  assert.equal(await p.page.$eval("#Tempo", (e) => e.value), "реальное время");
  await p.page.select("#Tempo", "максимум");
  await p.check("pauseAtArrival", false);
  await p.close();
  const q = await page.open(browser);
  assert.equal(await q.page.$eval("#Tempo", (e) => e.value), "максимум");
  assert.equal(await q.page.$eval("#pauseAtArrival", (e) => e.checked), false);
  // The next start runs at that pace and goes on past the arrival.
  await q.click("Command1");
  await q.untilTimePasses(10);
  assert.ok(await q.stepping());
  assert.ok(Number((await q.whole([60]))[0].replace(",", ".")) > 10);
  await q.page.select("#Tempo", "реальное время");
  await q.check("pauseAtArrival", true);
  await q.close();
});
