// The form: the fields, switches and buttons as the program holds them, the
// keys, and the pictures placed where the program's rules put them.
// ---- the form ----
/* global $, C, K, LIGHT_LABELS, Picture, T, TEXTS, askInBar, chooseExample, chooseLanguage, closeDialog, closePage, dialogOpen, lessonAsks, notes, openDialog, openSetupFile, openStudy, oscOverlay, pictureMenu, pictures:writable, saveDataFile, saveSetup, showDescription, showManual, startLanguage, viewOverlay, wireDescription */
/* exported announce, describePictures, placePictures, showLightLabels, wire */

const FIELD_ORDER = []; // field numbers in the program's order
const fields = {}; // number → {input, whole, shown, dirty}
const checks = {},
  options = {};

function numberOf(id, prefix) {
  return id.startsWith(prefix) ? Number(id.slice(prefix.length)) : NaN;
}

// A number too wide for its field: the longest of the program's shortened
// forms that fits, the shortest when none does.
const measure = document.createElement("canvas").getContext("2d");
function shortened(text, input) {
  const room = input.clientWidth - 8;
  if (room <= 0) return text;
  measure.font = getComputedStyle(input).font;
  const fits = (t) => measure.measureText(t).width <= room;
  if (fits(text)) return text;
  return K.shortenedNumber(text, fits);
}

function showFields(force) {
  K.fieldTexts().forEach(([whole, shown], k) => {
    const f = fields[FIELD_ORDER[k]];
    if (!f) return;
    f.whole = whole;
    f.shown = shown;
    if (f.dirty && !force) return;
    const text = document.activeElement === f.input ? whole : shortened(shown, f.input);
    if (f.input.value !== text) f.input.value = text;
    f.dirty = false;
    const tip = f.meaning + (whole !== "" ? `\n${whole}` : "");
    if (f.input.title !== tip) f.input.title = tip;
  });
  if (!force) describePictures(performance.now());
}

function showSwitches() {
  const s = K.switches();
  for (const [n, box] of Object.entries(checks)) box.checked = s[n - 1] === "1";
  for (const [n, radio] of Object.entries(options)) radio.checked = s[C.checkBoxes + Number(n) - 1] === "1";
}

function showTitle() {
  const name = K.setupName().replace(/\.kalvo$/i, "");
  document.title = TEXTS.title + (name ? ` — ${name}` : "");
}

// After "Свет" the read-out labels say what the rays wrote; a start or a
// preview puts the window's own labels back.
let lightLabelsShown = false;
function showLightLabels(light) {
  if (light === lightLabelsShown) return;
  lightLabelsShown = light;
  for (const [field, label, tip] of LIGHT_LABELS) {
    const l = $(`LabelText${field}`);
    if (!l) continue;
    if (l.dataset.mechanics === undefined) l.dataset.mechanics = l.textContent;
    l.textContent = light ? label : l.dataset.mechanics;
    l.title = light ? tip : "";
  }
}

// ---- for those who cannot see the pictures ----

// A message, or the arrival, said by a screen reader (the page's live region).
function announce(text) {
  const region = $("announce");
  region.textContent = "";
  // A new node, so that the same words said twice are said again.
  requestAnimationFrame(() => {
    region.textContent = text;
  });
}

// Each picture's text: what it shows, in the program's sentence, kept current
// (after every operation, and about twice a second while a run goes on).
let describedAt = 0;
function describePictures(now = Infinity) {
  if (now - describedAt < 500) return;
  describedAt = now === Infinity ? 0 : now;
  const texts = JSON.parse(K.pictureTexts());
  ["Picture1", "Picture2"].forEach((id, k) => {
    const p = $(id);
    if (p.getAttribute("aria-label") !== texts[k]) p.setAttribute("aria-label", texts[k]);
  });
}

// "Все тела пришли" is said once as it appears.
let arrivalSaid = "";
function announceArrival() {
  const note = notes.view.note || "";
  if (note && note !== arrivalSaid) announce(note);
  arrivalSaid = note;
}

// After every operation: what it wrote, said and asked.
function afterOperation() {
  showFields(true);
  showSwitches();
  $("Tempo").selectedIndex = K.pace(); // a set-up may bring its own
  showTitle();
  const request = K.takeRequest();
  if (request === "about") showManual();
  if (request === "close") closePage();
  notes = JSON.parse(K.notes());
  announceArrival();
  describePictures();
  showDescription();
  showMessages();
}

function showMessages() {
  const queue = K.takeMessages();
  let shown = false;
  const next = () => {
    if (queue.length > 0) {
      shown = true;
      const text = queue.shift().replace(/\r\n/g, "\n");
      openDialog(text, [["OK", next]]);
      announce(text);
      return;
    }
    if (shown) closeDialog();
    if (K.asking()) {
      askInBar();
      return;
    }
    const bad = K.badField();
    if (bad && fields[bad]) {
      fields[bad].input.focus();
      fields[bad].input.select();
    }
  };
  next();
}

function answer(yes) {
  closeDialog();
  K.answer(yes);
  afterOperation();
}

function click(n) {
  if (dialogOpen) return;
  K.click(n);
  afterOperation();
}

// ---- placing what the form does not lay out ----

// The oscillogram and its centimetre labels where the program's rule puts
// them, from the labels' sizes.
function placeOscillogram() {
  const box = $("oscillogramBox"),
    pic = $("Picture2");
  const sizes = {};
  for (const l of box.querySelectorAll("[id^=Osc]")) sizes[l.id] = [l.offsetWidth, l.offsetHeight];
  const at = JSON.parse(K.oscillogramPlace(box.clientWidth, box.clientHeight, JSON.stringify(sizes)));
  const [left, top, width, height] = at.picture;
  Object.assign(pic.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
  for (const [id, [x, y]] of Object.entries(at.labels)) Object.assign($(id).style, { left: `${x}px`, top: `${y}px` });
}

// The trajectory view is square; the right column is as wide as it is high.
function placePictures() {
  const form = $("form"),
    right = $("rightPanel"),
    box = $("picture1Box");
  const portrait = matchMedia("(orientation: portrait) and (max-width: 900px)").matches;
  if (portrait) {
    right.style.width = "";
    const side = Math.min(440, Math.floor(form.clientWidth * 0.52));
    form.style.setProperty("--side", `${side}px`);
  } else {
    const fixed = $("readoutBlock").offsetHeight + $("Frame2").offsetHeight + $("bottomRow").offsetHeight + 3 * 6 + 8;
    const byHeight = form.clientHeight - fixed;
    const leftNeeds = Math.max($("topLayout").scrollWidth, $("runGrid").scrollWidth, 560);
    const byWidth = form.clientWidth - 8 - 6 - leftNeeds;
    right.style.width = `${Math.max(300, Math.min(byHeight, byWidth))}px`;
  }
  const side = Math.max(1, Math.min(box.clientWidth, box.clientHeight) - 2);
  Object.assign($("Picture1").style, {
    left: `${(box.clientWidth - side) / 2}px`,
    top: "1px",
    width: `${side}px`,
    height: `${side}px`,
  });
  placeOscillogram();
  // The guide variants stand level with their guides.
  const column = $("variantColumn");
  for (const [variant, guide] of C.variantPairs) {
    const v = $(`Check${variant}`).parentElement,
      g = $(`Check${guide}`).parentElement;
    v.style.top = `${g.getBoundingClientRect().top - column.getBoundingClientRect().top}px`;
  }
  for (const p of pictures) {
    p.fit();
    p.showOverlay();
  }
}

// ---- wiring ----

const STORAGE_KEY = "kalvo.choices";
function remembered() {
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) || "{}");
    return {
      tempo: Number.isInteger(kept.tempo) && kept.tempo >= 0 && kept.tempo < C.paces ? kept.tempo : undefined,
      pause: typeof kept.pause === "boolean" ? kept.pause : undefined,
    };
  } catch {
    return {};
  }
}
function remember(choices) {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(choices));
  } catch {
    /* a page without storage forgets */
  }
}

// The window's keys (its tooltips' table): "F5" or "Ctrl+L" for a control by name.
function keyOf(e) {
  const ctrl = e.ctrlKey || e.metaKey;
  const key = e.key.length === 1 ? e.key.toUpperCase() : e.key;
  return ctrl ? `Ctrl+${key}` : key;
}

// The fields' meanings (their tooltips) and what a screen reader calls each
// control: a field by its label, tied to it, or by its meaning where it has
// none; a box without a caption, a list and a picture by what they are.
function nameControls() {
  const meaning = {};
  for (const [numbered, , , m] of JSON.parse(K.controls())) meaning[numbered] = m;
  for (const [n, f] of Object.entries(fields)) {
    f.meaning = meaning[`Text${n}`] || "";
    const label = $(`LabelText${n}`);
    if (label && label.textContent.trim()) f.input.setAttribute("aria-labelledby", label.id);
    else f.input.setAttribute("aria-label", f.meaning);
  }
  for (const [n, box] of Object.entries(checks)) {
    const label = box.closest("label");
    if (!label || !label.textContent.trim()) box.setAttribute("aria-label", meaning[`Check${n}`] || label?.title || "");
  }
  for (const select of $("form").querySelectorAll("select")) select.setAttribute("aria-label", select.title);
  pictures.forEach((p) => p.element.setAttribute("role", "img"));
  for (const canvas of $("form").querySelectorAll(".picture canvas")) canvas.setAttribute("aria-hidden", "true");
  $("dataFileButton").title = T.dataFileButtonTip;
  describePictures();
}

// "Язык / Language": the page's texts, its numbers and the fields' numbers at
// once; kept for the next opening.
function wireLanguageChoice() {
  const choice = $("languageChoice");
  choice.addEventListener("change", () => {
    const light = lightLabelsShown;
    showLightLabels(false);
    if (!chooseLanguage(choice.selectedIndex === 1 ? "en" : "ru")) choice.selectedIndex = 1 - choice.selectedIndex;
    for (const l of document.querySelectorAll("[data-mechanics]")) delete l.dataset.mechanics;
    showLightLabels(light);
    nameControls();
    afterOperation();
  });
}

function wire() {
  startLanguage();
  const table = JSON.parse(K.controls());
  const meaning = {};
  for (const [numbered, , , m] of table) meaning[numbered] = m;
  for (const [numbered] of table) {
    const n = numberOf(numbered, "Text");
    if (!Number.isNaN(n)) FIELD_ORDER.push(n);
  }
  for (const n of FIELD_ORDER) {
    const input = $(`Text${n}`);
    if (!input) continue;
    input.setAttribute("inputmode", "decimal");
    const f = { input, whole: "", shown: "", dirty: false, meaning: meaning[`Text${n}`] || "" };
    fields[n] = f;
    input.addEventListener("input", () => {
      f.dirty = true;
    });
    input.addEventListener("focus", () => {
      if (!f.dirty) input.value = f.whole;
      input.select();
    });
    input.addEventListener("blur", () => {
      if (!f.dirty) input.value = shortened(f.shown, input);
    });
    input.addEventListener("change", () => {
      f.dirty = false;
      K.editField(n, input.value);
      afterOperation();
    });
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") input.dispatchEvent(new Event("change"));
    });
  }
  for (let n = 1; n <= C.checkBoxes; n++) {
    const box = $(`Check${n}`);
    if (!box) continue;
    checks[n] = box;
    box.addEventListener("change", () => K.setChecked(n, box.checked));
  }
  for (let n = 1; n <= C.optionButtons; n++) {
    const radio = $(`Option${n}`);
    if (!radio) continue;
    options[n] = radio;
    radio.addEventListener("change", () => {
      if (radio.checked) K.select(n);
    });
  }
  for (let n = 1; n <= C.buttons; n++) {
    const b = $(`Command${n}`);
    if (b) b.addEventListener("click", () => click(n));
  }
  // The pace and the pause at the arrival are remembered from one use to the
  // next, as the window remembers them (where the browser keeps a page's storage).
  const tempo = $("Tempo"),
    pause = $("pauseAtArrival");
  const kept = remembered();
  if (kept.tempo !== undefined) K.setPace(kept.tempo);
  if (kept.pause !== undefined) K.setPauseAtArrival(kept.pause);
  tempo.selectedIndex = K.pace();
  pause.checked = K.pauseAtArrival();
  const keep = () => remember({ tempo: tempo.selectedIndex, pause: pause.checked });
  tempo.addEventListener("change", () => {
    K.setPace(tempo.selectedIndex);
    keep();
  });
  pause.addEventListener("change", () => {
    K.setPauseAtArrival(pause.checked);
    keep();
  });
  $("newSetupButton").addEventListener("click", () => {
    if (!dialogOpen) {
      K.newSetup();
      afterOperation();
    }
  });
  $("openSetupButton").addEventListener("click", () => {
    if (!dialogOpen) $("setupInput").click();
  });
  $("setupInput").addEventListener("change", (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (file) openSetupFile(file);
  });
  $("saveSetupButton").addEventListener("click", saveSetup);
  $("examplesButton").addEventListener("click", () => {
    if (!dialogOpen) chooseExample();
  });
  // kalvo.dat lives in the page's memory: a button under "File" downloads it.
  const dat = document.createElement("button");
  dat.type = "button";
  dat.id = "dataFileButton";
  dat.textContent = "kalvo.dat…";
  dat.title = T.dataFileButtonTip;
  dat.addEventListener("click", () => {
    if (!dialogOpen) saveDataFile();
  });
  $("languageChoice").after(dat); // beside the language, as "File" is beside the pace in the window
  $("studyButton").addEventListener("click", () => {
    if (!dialogOpen) openStudy();
  });
  // A set-up file dropped on the page opens.
  addEventListener("dragover", (e) => e.preventDefault());
  addEventListener("drop", (e) => {
    e.preventDefault();
    if (dialogOpen) return;
    const files = e.dataTransfer.files;
    if (files.length === 1 && /\.kalvo$/i.test(files[0].name)) openSetupFile(files[0]);
    else openDialog(T.dropOneSetup, [["OK", closeDialog]]);
  });
  addEventListener("keydown", (e) => {
    if (dialogOpen) {
      if (e.key === "Escape") $("dialogButtons").lastChild.click();
      return;
    }
    const name = Object.keys(TEXTS.keys).find((control) => TEXTS.keys[control] === keyOf(e));
    if (!name) return;
    e.preventDefault();
    const n = numberOf(name, "Command");
    if (Number.isNaN(n)) {
      $(name).click();
      return;
    }
    document.activeElement.dispatchEvent(new Event("change"));
    click(n);
  });
  pictures = [new Picture($("Picture1")), new Picture($("Picture2"))];
  pictures[0].overlay = viewOverlay;
  pictures[1].overlay = oscOverlay;
  pictures.forEach(pictureMenu);
  wireDescription();
  nameControls();
  wireLanguageChoice();
  addEventListener("resize", placePictures);
  new ResizeObserver(placePictures).observe($("form"));
}
