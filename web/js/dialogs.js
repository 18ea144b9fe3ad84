// The page's dialogs, menus, downloads and set-up files.
// ---- dialogs in the page ----
/* global $, C, K, T, TEXTS, afterOperation, answer, lessonAsks, dataFileBlob, dialogOpen:writable, dialogRunsOn:writable, reading:writable, showEnergies, showMessages, showTitle, translated */
/* exported askInBar, answerFromBar, chooseExample, closePage, openSetupFile, pictureMenu, saveSetup, showManual */

// A dialog holds the focus while it is open (Tab goes round its own controls)
// and gives it back where it was when it closes; Esc presses its last button.
let focusBefore = null;
function holdFocus(e) {
  if (e.key !== "Tab") return;
  const inside = Array.from($("dialog").querySelectorAll("button, input, textarea, [tabindex='0']")).filter(
    (control) => !control.closest("[hidden]"),
  );
  if (inside.length === 0) return;
  const k = inside.indexOf(document.activeElement);
  const next = e.shiftKey ? (k <= 0 ? inside.length - 1 : k - 1) : (k + 1) % inside.length;
  e.preventDefault();
  inside[next].focus();
}
$("dialog").addEventListener("keydown", holdFocus);

// A dialog holds the page; one that `runsOn` (About, the study: the window's
// own windows beside it) lets a race run on behind it.
function openDialog(text, buttons, extra, runsOn = false) {
  if (!dialogOpen) focusBefore = document.activeElement;
  dialogOpen = true;
  dialogRunsOn = runsOn;
  const dialog = $("dialog");
  const body = $("dialogText");
  body.textContent = "";
  if (typeof text === "string") body.textContent = text;
  else body.append(...text);
  const list = $("dialogList");
  list.hidden = !extra;
  list.textContent = "";
  if (extra) list.append(...extra);
  const row = $("dialogButtons");
  row.textContent = "";
  for (const [caption, action] of buttons) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = caption;
    b.addEventListener("click", action);
    row.append(b);
  }
  dialog.hidden = false;
  row.firstChild.focus();
}

function closeDialog() {
  $("dialog").hidden = true;
  dialogOpen = false;
  if (focusBefore && document.contains(focusBefore)) focusBefore.focus();
  focusBefore = null;
}

function showManual() {
  const paragraphs = TEXTS.manual.map((t) => {
    const p = document.createElement("p");
    p.textContent = translated(t, ["Manual"]);
    return p;
  });
  openDialog(paragraphs, [[T.close, closeDialog]], null, true);
}

// A browser lets a page close only a window a script opened; any other stays,
// and says how to leave it.
function closePage() {
  window.close();
  setTimeout(() => {
    if (!window.closed && !dialogOpen) openDialog(T.closeTheTab, [["OK", closeDialog]]);
  }, 100);
}

// The examples as a list that the arrow keys move through (Home, End too) and
// Enter opens, as the window's list.
function chooseExample() {
  let chosen = 0;
  const items = TEXTS.examples.map((e) => JSON.parse(e.text));
  const description = document.createElement("div");
  description.id = "exampleDescription";
  const rows = items.map((s, k) => {
    const row = document.createElement("div");
    row.id = `example${k}`;
    row.setAttribute("role", "option");
    row.textContent = s.title ? translated(s.title, ["Example"]) : TEXTS.examples[k].file;
    row.addEventListener("click", () => choose(k));
    row.addEventListener("dblclick", () => open());
    return row;
  });
  const choose = (k) => {
    chosen = k;
    rows.forEach((r, i) => {
      r.classList.toggle("chosen", i === k);
      r.setAttribute("aria-selected", String(i === k));
    });
    rows[k].scrollIntoView({ block: "nearest" });
    list.setAttribute("aria-activedescendant", rows[k].id);
    description.textContent = items[k].description ? translated(items[k].description, ["Example"]) : "";
  };
  const list = $("dialogList");
  const keys = { ArrowDown: 1, ArrowUp: -1, Home: -Infinity, End: Infinity, PageDown: 5, PageUp: -5 };
  list.onkeydown = (e) => {
    if (e.key === "Enter") {
      e.preventDefault();
      open();
      return;
    }
    if (!(e.key in keys)) return;
    e.preventDefault();
    choose(Math.max(0, Math.min(rows.length - 1, chosen + keys[e.key])));
  };
  const open = () => {
    closeDialog();
    const e = TEXTS.examples[chosen];
    K.openSetup(e.file, new TextEncoder().encode(e.text));
    afterOperation();
  };
  openDialog(
    [description],
    [
      [T.open, open],
      [T.cancel, closeDialog],
    ],
    rows,
  );
  choose(0);
  list.focus();
}

function download(bytes, name, type) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  setTimeout(() => {
    URL.revokeObjectURL(a.href);
    a.remove();
  }, 1000);
}

function saveSetup() {
  if (dialogOpen) return;
  const name = K.setupName() || T.setupFileName;
  download(K.saveSetup(), name, "application/x-kalvo-setup");
  K.setupSaved(name);
  showTitle();
}

function openSetupFile(file) {
  reading++;
  // A set-up is a few kilobytes: of a larger file only enough is read for the
  // program to refuse it as too large.
  file
    .slice(0, C.setupReadBytes)
    .arrayBuffer()
    .then(
      (buffer) => {
        reading--;
        K.openSetup(file.name, new Uint8Array(buffer));
        afterOperation();
      },
      () => {
        reading--;
      },
    );
}

function saveData() {
  const csv = K.traceCsv();
  if (csv.length > 0) download(csv, T.dataFileName, "text/csv");
  showMessages();
}

function saveDataFile() {
  const dat = dataFileBlob();
  if (dat) {
    download(dat, "kalvo.dat", "application/octet-stream");
    K.dataFileSaved();
  }
  showMessages();
}

function savePicture(p) {
  p.png().toBlob((blob) => download(blob, `${p.element.id.toLowerCase()}.png`, "image/png"), "image/png");
}

// A picture's menu: right click, or a long press on a touch screen.
function showMenu(x, y, items) {
  const menu = document.createElement("div");
  menu.className = "menu";
  for (const [caption, action] of items) {
    const row = document.createElement("div");
    row.textContent = caption;
    row.addEventListener("click", () => {
      menu.remove();
      action();
    });
    menu.append(row);
  }
  document.body.append(menu);
  menu.style.left = `${Math.min(x, innerWidth - menu.offsetWidth - 4)}px`;
  menu.style.top = `${Math.min(y, innerHeight - menu.offsetHeight - 4)}px`;
  const away = (e) => {
    if (!menu.contains(e.target)) {
      menu.remove();
      removeEventListener("pointerdown", away, true);
    }
  };
  addEventListener("pointerdown", away, true);
}

function pictureMenu(p) {
  const items = [[T.savePicture, () => savePicture(p)]];
  if (p.element.id === "Picture2") items.push([T.saveData, saveData]);
  items.push([T.downloadDataFile, saveDataFile], [T.clearDataFile, () => K.clearDataFile()]);
  items.push([T.energiesMenu, () => showEnergies(true)]);
  p.element.addEventListener("contextmenu", (e) => {
    e.preventDefault();
    showMenu(e.clientX, e.clientY, items);
  });
  let press = null;
  p.element.addEventListener("pointerdown", (e) => {
    if (e.pointerType !== "touch") return;
    press = setTimeout(() => showMenu(e.clientX, e.clientY, items), 600);
  });
  for (const end of ["pointerup", "pointercancel", "pointermove"]) {
    p.element.addEventListener(end, () => clearTimeout(press));
  }
}

// ---- the light run's question ----

// Between the light run's layers the page asks in a bar at the form's bottom
// (under the lesson view's picture while that is shown), not in a dialog: the
// rays so far and the form stay in sight. "Продолжить" answers yes, "Авто"
// ticks AutoPn and answers yes (the run goes on without asking), "Стоп" or Esc
// answers no, as the dialog's "Нет" did.
function questionBar() {
  let bar = $("questionBar");
  if (bar) return bar;
  bar = document.createElement("div");
  bar.id = "questionBar";
  bar.className = "question-bar";
  bar.setAttribute("role", "alertdialog");
  bar.setAttribute("aria-labelledby", "questionText");
  bar.hidden = true;
  const text = document.createElement("span");
  text.id = "questionText";
  bar.append(text);
  for (const [id, caption, yes, auto] of [
    ["questionGoOn", T.lessonContinue, true, false],
    ["questionAuto", T.lessonAuto, true, true],
    ["questionStop", T.lessonStop, false, false],
  ]) {
    const b = document.createElement("button");
    b.type = "button";
    b.id = id;
    b.textContent = caption;
    b.addEventListener("click", () => answerFromBar(yes, auto));
    bar.append(b);
  }
  document.body.append(bar);
  addEventListener("keydown", (e) => {
    if (e.key === "Escape" && K.asking() && !dialogOpen) {
      e.preventDefault();
      answerFromBar(false, false);
    }
  });
  return bar;
}

// Shows the question where the page is looked at; again when the view changes.
function askInBar() {
  const bar = questionBar();
  if (!K.asking()) {
    bar.hidden = true;
    document.body.style.paddingBottom = "";
    return;
  }
  const inLesson = lessonAsks();
  $("questionText").textContent = K.question().replace(/\r\n/g, " ");
  bar.hidden = inLesson;
  // The form's end scrolls clear of the bar.
  document.body.style.paddingBottom = inLesson ? "" : `${bar.offsetHeight}px`;
  if (!inLesson) $("questionGoOn").focus();
}

function answerFromBar(yes, auto) {
  if (!K.asking()) return;
  questionBar().hidden = true;
  document.body.style.paddingBottom = "";
  if (!auto) {
    answer(yes);
    return;
  }
  // Each answer runs the light run anew from the state it began in, AutoPn as
  // it was then: yes to this and every later question gives the run AutoPn
  // gives, and AutoPn stands ticked after it.
  while (K.asking()) K.answer(true);
  K.setChecked(15, true);
  afterOperation();
}
