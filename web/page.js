// The page's script: it draws what the program (the model and the window's
// rules, compiled to WebAssembly) says and passes the user's input on. No rule
// of the experiment lives here.
"use strict";

const TEXTS = JSON.parse(document.getElementById("texts").textContent);
const $ = (id) => document.getElementById(id);
let K = null;  // the program
let C = null;  // what the program says the script must know (Page::constants)
let T = null;  // the page's texts by name (Page::texts)

// ---- colours and the pictures ----

function css(rgb, lighter) {
  let r = rgb & 255, g = (rgb >> 8) & 255, b = (rgb >> 16) & 255;
  if (lighter) { r += (255 - r) >> 1; g += (255 - g) >> 1; b += (255 - b) >> 1; }
  return `rgb(${r},${g},${b})`;
}

const TWO_PI = 2 * Math.PI;

// Clips the segment to the box; null when nothing is left (Liang–Barsky).
function clip(ax, ay, bx, by, x0, y0, x1, y1) {
  let t0 = 0, t1 = 1;
  const dx = bx - ax, dy = by - ay;
  const p = [-dx, dx, -dy, dy], q = [ax - x0, x1 - ax, ay - y0, y1 - ay];
  for (let k = 0; k < 4; k++) {
    if (p[k] === 0) { if (q[k] < 0) return null; continue; }
    const t = q[k] / p[k];
    if (p[k] < 0) { if (t > t0) t0 = t; } else if (t < t1) t1 = t;
    if (t0 > t1) return null;
  }
  return [ax + t0 * dx, ay + t0 * dy, ax + t1 * dx, ay + t1 * dy];
}

class Picture {
  constructor(element) {
    this.element = element;
    this.canvas = element.querySelector("canvas.drawing");
    this.overlayCanvas = element.querySelector("canvas.overlay");
    this.ctx = this.canvas.getContext("2d");
    this.scale = { left: 0, top: 1, right: 1, bottom: -1 };
    this.tint = { kind: 0, colour: 0 };
    this.kept = [];         // calls since the last clear, for another size
    this.keptNumbers = 0;
    this.base = null;       // what the calls before the kept ones drew
    this.baseScale = this.scale;
    this.overlay = null;    // (ctx, map) => draws over the picture
    this.fit();
  }

  get zoom() { return window.devicePixelRatio || 1; }

  // The canvas follows its element's size; what was drawn is drawn again there.
  fit() {
    const w = Math.max(1, Math.round(this.element.clientWidth * this.zoom));
    const h = Math.max(1, Math.round(this.element.clientHeight * this.zoom));
    if (w === this.canvas.width && h === this.canvas.height) return;
    for (const c of [this.canvas, this.overlayCanvas]) { c.width = w; c.height = h; }
    this.replayInto(this.ctx, w, h);
  }

  lineWidth(w) { return (w / this.zoom > C.thickLinesFrom ? 2 : 1) * Math.max(1, Math.round(this.zoom)); }

  mapFor(w, h, scale) {
    const s = scale || this.scale;
    return {
      w, h, zoom: w / Math.max(1, this.element.clientWidth),
      x: (x) => (x - s.left) * (w - 1) / (s.right - s.left),
      y: (y) => (y - s.top) * (h - 1) / (s.bottom - s.top),
      perUnitX: (w - 1) / (s.right - s.left),
    };
  }

  // The calls taken from the program; drawn now and kept.
  take(calls) {
    if (calls.length === 0) return;
    const D = C.draw;
    let from = 0;
    for (let k = 0; k < calls.length; k += D.stride) if (calls[k] === D.clear) from = k;  // a clear makes the rest moot
    const copy = calls.slice(from);
    if (calls[from] === D.clear) { this.kept = []; this.keptNumbers = 0; this.base = null; }
    if (this.keptNumbers + copy.length > C.keptCalls * D.stride) this.bake();
    this.kept.push(copy);
    this.keptNumbers += copy.length;
    this.draw(this.ctx, this.canvas.width, this.canvas.height, copy);
  }

  // The kept calls become a picture; later sizes show it scaled.
  bake() {
    const c = document.createElement("canvas");
    c.width = this.canvas.width; c.height = this.canvas.height;
    c.getContext("2d").drawImage(this.canvas, 0, 0);
    this.base = c;
    this.baseScale = this.scale;
    this.kept = [];
    this.keptNumbers = 0;
  }

  replayInto(ctx, w, h) {
    const current = this.scale, tint = this.tint;
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, w, h);
    if (this.base) { ctx.imageSmoothingEnabled = false; ctx.drawImage(this.base, 0, 0, w, h); }
    this.scale = this.baseScale;
    this.tint = { kind: 0, colour: 0 };
    for (const calls of this.kept) this.draw(ctx, w, h, calls);
    this.scale = current;
    this.tint = tint;
  }

  ink(colour) {
    if (this.tint.kind === 1) return css(this.tint.colour);
    return css(colour, this.tint.kind === 2);
  }

  draw(ctx, w, h, calls) {
    let map = this.mapFor(w, h);
    const lw = this.lineWidth(w);
    const D = C.draw;
    for (let k = 0; k < calls.length; k += D.stride) {
      const kind = calls[k], a = calls[k + 1], b = calls[k + 2], c = calls[k + 3], d = calls[k + 4];
      const colour = calls[k + D.stride - 1];
      switch (kind) {
        case D.clear:
          ctx.fillStyle = "#fff";
          ctx.fillRect(0, 0, w, h);
          break;
        case D.scale:
          this.scale = { left: a, top: b, right: c, bottom: d };
          map = this.mapFor(w, h);
          break;
        case D.line:
          this.line(ctx, map, lw, map.x(a), map.y(b), map.x(c), map.y(d), this.ink(colour));
          break;
        case D.point: {
          const px = Math.floor(map.x(a) + 0.5), py = Math.floor(map.y(b) + 0.5);
          if (px < 0 || py < 0 || px >= w || py >= h) break;
          ctx.fillStyle = this.ink(colour);
          ctx.fillRect(px, py, lw, lw);
          break;
        }
        case D.arc:
          this.arc(ctx, map, lw, a, b, c, d, calls[k + 5], calls[k + 6] === 1, this.ink(colour));
          break;
        case D.tint:
          this.tint = { kind: a, colour };
          break;
      }
    }
  }

  line(ctx, map, lw, ax, ay, bx, by, ink) {
    const cut = clip(ax, ay, bx, by, -1, -1, map.w, map.h);
    if (!cut) return;
    ctx.strokeStyle = ink;
    ctx.lineWidth = lw;
    ctx.lineCap = "square";
    ctx.beginPath();
    ctx.moveTo(cut[0] + lw / 2, cut[1] + lw / 2);
    ctx.lineTo(cut[2] + lw / 2, cut[3] + lw / 2);
    ctx.stroke();
  }

  // Counter-clockwise from a1 to a2 as seen on the screen; a negative angle
  // also draws the radius to that end. The radius is in horizontal units.
  arc(ctx, map, lw, cx, cy, r, a1, a2, full, ink) {
    const x = map.x(cx), y = map.y(cy), radius = Math.abs(r * map.perUnitX);
    let start = 0, sweep = TWO_PI;
    if (!full) {
      start = Math.abs(a1);
      sweep = Math.abs(a2) - start;
      while (sweep <= 0) sweep += TWO_PI;
    }
    ctx.strokeStyle = ink;
    ctx.lineWidth = lw;
    if (radius < 0.5) {
      ctx.fillStyle = ink;
      ctx.fillRect(Math.floor(x + 0.5), Math.floor(y + 0.5), lw, lw);
    } else if (radius < 1e7) {
      ctx.beginPath();
      ctx.arc(x + lw / 2, y + lw / 2, radius, -start, -(start + sweep), true);
      ctx.stroke();
    } else {
      // So large that only a nearly straight piece can cross the picture: chords.
      const n = 4096;
      for (let i = 0; i < n; i++) {
        const t0 = start + sweep * i / n, t1 = start + sweep * (i + 1) / n;
        this.line(ctx, map, lw, x + radius * Math.cos(t0), y - radius * Math.sin(t0),
                  x + radius * Math.cos(t1), y - radius * Math.sin(t1), ink);
      }
    }
    if (full) return;
    for (const a of [a1, a2]) {
      if (a >= 0) continue;
      const t = Math.abs(a);
      this.line(ctx, map, lw, x, y, x + radius * Math.cos(t), y - radius * Math.sin(t), ink);
    }
  }

  showOverlay() {
    const ctx = this.overlayCanvas.getContext("2d");
    ctx.clearRect(0, 0, this.overlayCanvas.width, this.overlayCanvas.height);
    if (this.overlay) this.overlay(ctx, this.mapFor(this.overlayCanvas.width, this.overlayCanvas.height));
  }

  // The picture as a PNG at least 1600 pixels wide, drawn anew at that size
  // with what stands over it.
  png() {
    const w = Math.max(1600, this.canvas.width);
    const h = Math.max(1, Math.round(w * this.canvas.height / this.canvas.width));
    const c = document.createElement("canvas");
    c.width = w; c.height = h;
    const ctx = c.getContext("2d");
    this.replayInto(ctx, w, h);
    if (this.overlay) this.overlay(ctx, this.mapFor(w, h));
    return c;
  }
}

// ---- what stands over the pictures ----

const NOTE_INK = "rgb(70,70,70)";

// The notes' font at the picture's zoom; its size in pixels.
function setNoteFont(ctx, map, px, bold) {
  const size = Math.max(bold ? 12 : 9, Math.round(px * map.zoom));
  ctx.font = `${bold ? "bold " : ""}${size}px "DejaVu Sans", Verdana, Arial, sans-serif`;
  ctx.fontPx = size;
  return size;
}

// A text on a pale ground; none where it would cover a point to keep free.
function noteText(ctx, x, y, text, align, keepFree) {
  const width = ctx.measureText(text).width, height = ctx.fontPx * 1.2;
  const left = align === "center" ? x - width / 2 : align === "right" ? x - width : x;
  const box = { l: left - 8, t: y - height / 2 - 8, r: left + width + 8, b: y + height / 2 + 8 };
  if ((keepFree || []).some(([px, py]) => px >= box.l && px <= box.r && py >= box.t && py <= box.b)) return;
  ctx.fillStyle = "rgba(255,255,255,0.75)";
  ctx.fillRect(left - 1, y - height / 2, width + 2, height);
  ctx.fillStyle = NOTE_INK;
  ctx.textAlign = align;
  ctx.textBaseline = "middle";
  ctx.fillText(text, x, y);
}

function drawAxisNumbers(ctx, map, across, up, unitAcross, unitUp, keepFree) {
  if (across.length === 0 && up.length === 0) return;
  const line = setNoteFont(ctx, map, 11) * 1.25, pad = 2 * map.zoom;
  for (const [at, text] of across) noteText(ctx, map.x(at), map.h - pad - line / 2, text, "center", keepFree);
  for (const [at, text] of up) noteText(ctx, pad, map.y(at), text, "left", keepFree);
  noteText(ctx, map.w - pad, map.h - pad - 1.5 * line, unitAcross, "right", keepFree);
  noteText(ctx, pad, pad + line / 2, unitUp, "left", keepFree);
}

// Where the program's rule puts it: clear of the points to keep free.
function drawLegend(ctx, map, entries, keepFree) {
  if (entries.length === 0) return;
  const line = setNoteFont(ctx, map, 11) * 1.25, swatch = 14 * map.zoom;
  const width = Math.max(...entries.map(([name]) => ctx.measureText(name).width)) + swatch * 1.6 + 8;
  const height = entries.length * line + 6;
  const [x, y] = JSON.parse(K.legendPlace(map.w, map.h, map.zoom, width, height, JSON.stringify(keepFree || [])));
  ctx.fillStyle = "rgba(255,255,255,0.86)";
  ctx.strokeStyle = "rgb(160,160,160)";
  ctx.lineWidth = 1;
  ctx.fillRect(x, y, width, height);
  ctx.strokeRect(x + 0.5, y + 0.5, width, height);
  let row = y + 3;
  for (const [name, colour, second] of entries) {
    ctx.strokeStyle = css(colour, second);
    ctx.lineWidth = Math.max(2, 3 * map.zoom);
    ctx.setLineDash(second ? [4 * map.zoom, 3 * map.zoom] : []);
    ctx.beginPath();
    ctx.moveTo(x + 4, row + line / 2);
    ctx.lineTo(x + 4 + swatch, row + line / 2);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.fillStyle = NOTE_INK;
    ctx.textAlign = "left";
    ctx.textBaseline = "middle";
    ctx.fillText(name, x + 4 + swatch * 1.6, row + line / 2);
    row += line;
  }
}

let notes = { view: { numbers: [], legend: [], keepFree: [], note: "" }, osc: { time: [], value: [], legend: [] }, bodies: [] };

function viewOverlay(ctx, map) {
  const v = notes.view;
  const keepFree = v.keepFree.map(([x, y]) => [map.x(x), map.y(y)]);
  // The bodies as dots with a dark rim, which keeps them visible on their trail.
  const d = Math.max(8, Math.round(map.w / map.zoom / 45)) * map.zoom;
  ctx.lineWidth = Math.max(1, map.zoom);
  ctx.strokeStyle = "rgb(40,40,40)";
  for (const [x, y, colour] of notes.bodies) {
    ctx.fillStyle = css(colour);
    ctx.beginPath();
    ctx.arc(map.x(x), map.y(y), d / 2, 0, TWO_PI);
    ctx.fill();
    ctx.stroke();
  }
  if (v.note) {
    const line = setNoteFont(ctx, map, 15, true) * 1.2;
    noteText(ctx, map.w / 2, map.h - 2.5 * line, v.note, "center");
  }
  drawAxisNumbers(ctx, map, v.numbers, v.numbers, v.unitX, v.unitY, notes.light ? [] : keepFree);
  drawLegend(ctx, map, v.legend, keepFree);
}

function oscOverlay(ctx, map) {
  const o = notes.osc;
  drawAxisNumbers(ctx, map, o.time, o.value, o.unitT, o.unitV);
  drawLegend(ctx, map, o.legend, []);
}

// ---- the form ----

const FIELD_ORDER = [];   // field numbers in the program's order
const fields = {};        // number → {input, whole, shown, dirty}
const checks = {}, options = {};
let dialogOpen = false;
let fieldsShownAt = 0;
let pictures = [];

function numberOf(id, prefix) { return id.startsWith(prefix) ? Number(id.slice(prefix.length)) : NaN; }

// A number too wide for its field: the first of the program's shortened forms
// that fits, the shortest when none does.
const measure = document.createElement("canvas").getContext("2d");
function shortened(text, input) {
  const room = input.clientWidth - 8;
  if (room <= 0) return text;
  measure.font = getComputedStyle(input).font;
  const fits = (t) => measure.measureText(t).width <= room;
  if (fits(text)) return text;
  const candidates = JSON.parse(K.shortenedNumbers(text));
  return candidates.find(fits) ?? candidates[candidates.length - 1];
}

function showFields(force) {
  const texts = K.fieldTexts().split("\x1e");
  texts.forEach((pair, k) => {
    const [whole, shown] = pair.split("\x1f");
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
let LIGHT_LABELS = [];  // [field, label, tooltip], from the program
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

// After every operation: what it wrote, said and asked.
function afterOperation() {
  showFields(true);
  showSwitches();
  $("Tempo").selectedIndex = K.pace();  // a set-up may bring its own
  showTitle();
  const request = K.takeRequest();
  if (request === "about") showManual();
  if (request === "close") closePage();
  showMessages();
}

function showMessages() {
  const said = K.takeMessages();
  const queue = said ? said.split("\x1e") : [];
  let shown = false;
  const next = () => {
    if (queue.length > 0) {
      shown = true;
      openDialog(queue.shift().replace(/\r\n/g, "\n"), [["OK", next]]);
      return;
    }
    if (shown) closeDialog();
    if (K.asking()) {
      openDialog(K.question().replace(/\r\n/g, "\n"), [[T.yes, () => answer(true)], [T.no, () => answer(false)]]);
      return;
    }
    const bad = K.badField();
    if (bad && fields[bad]) { fields[bad].input.focus(); fields[bad].input.select(); }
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

// ---- dialogs in the page ----

function openDialog(text, buttons, extra) {
  dialogOpen = true;
  const dialog = $("dialog");
  const body = $("dialogText");
  body.textContent = "";
  if (typeof text === "string") body.textContent = text; else body.append(...text);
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
}

function showManual() {
  const paragraphs = TEXTS.manual.map((t) => { const p = document.createElement("p"); p.textContent = t; return p; });
  openDialog(paragraphs, [[T.close, closeDialog]]);
}

// A browser lets a page close only a window a script opened; any other stays,
// and says how to leave it.
function closePage() {
  window.close();
  setTimeout(() => { if (!window.closed && !dialogOpen) openDialog(T.closeTheTab, [["OK", closeDialog]]); }, 100);
}

function chooseExample() {
  let chosen = 0;
  const items = TEXTS.examples.map((e) => JSON.parse(e.text));
  const description = document.createElement("div");
  const rows = items.map((s, k) => {
    const row = document.createElement("div");
    row.textContent = s.title || TEXTS.examples[k].file;
    row.addEventListener("click", () => choose(k));
    row.addEventListener("dblclick", () => open());
    return row;
  });
  const choose = (k) => {
    chosen = k;
    rows.forEach((r, i) => r.classList.toggle("chosen", i === k));
    description.textContent = items[k].description || "";
  };
  const open = () => {
    closeDialog();
    const e = TEXTS.examples[chosen];
    K.openSetup(e.file, new TextEncoder().encode(e.text));
    afterOperation();
  };
  openDialog([description], [[T.open, open], [T.cancel, closeDialog]], rows);
  choose(0);
}

function download(bytes, name, type) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

function saveSetup() {
  if (dialogOpen) return;
  const name = K.setupName() || T.setupFileName;
  download(K.saveSetup(), name, "application/x-kalvo-setup");
  K.setupSaved(name);
  showTitle();
}

let reading = 0;  // set-up files being read
function openSetupFile(file) {
  reading++;
  // A set-up is a few kilobytes: of a larger file only enough is read for the
  // program to refuse it as too large.
  file.slice(0, C.setupReadBytes).arrayBuffer().then((buffer) => {
    reading--;
    K.openSetup(file.name, new Uint8Array(buffer));
    afterOperation();
  }, () => { reading--; });
}

function saveData() {
  const csv = K.traceCsv();
  if (csv.length > 0) download(csv, T.dataFileName, "text/csv");
  showMessages();
}

function saveDataFile() {
  const dat = K.dataFile();
  if (dat.length > 0) download(dat, "kalvo.dat", "application/octet-stream");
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
    row.addEventListener("click", () => { menu.remove(); action(); });
    menu.append(row);
  }
  document.body.append(menu);
  menu.style.left = `${Math.min(x, innerWidth - menu.offsetWidth - 4)}px`;
  menu.style.top = `${Math.min(y, innerHeight - menu.offsetHeight - 4)}px`;
  const away = (e) => { if (!menu.contains(e.target)) { menu.remove(); removeEventListener("pointerdown", away, true); } };
  addEventListener("pointerdown", away, true);
}

function pictureMenu(p) {
  const items = [[T.savePicture, () => savePicture(p)]];
  if (p.element.id === "Picture2") items.push([T.saveData, saveData]);
  items.push([T.downloadDataFile, saveDataFile]);
  p.element.addEventListener("contextmenu", (e) => { e.preventDefault(); showMenu(e.clientX, e.clientY, items); });
  let press = null;
  p.element.addEventListener("pointerdown", (e) => {
    if (e.pointerType !== "touch") return;
    press = setTimeout(() => showMenu(e.clientX, e.clientY, items), 600);
  });
  for (const end of ["pointerup", "pointercancel", "pointermove"])
    p.element.addEventListener(end, () => clearTimeout(press));
}

// ---- studies: one experiment per value of a field, in Web Workers ----

// Each worker runs its own copy of the program (the same script as the page's).
function studyWorker() {
  const code = `${$("program").textContent}
const ready = createKalvo();
onmessage = (e) => {
  ready.then((K) => {
    const d = e.data;
    postMessage({ k: d.k, result: JSON.parse(K.studyPoint(d.setup, d.field, d.value, d.limit, d.until)) });
  });
};`;
  return new Worker(URL.createObjectURL(new Blob([code], { type: "text/javascript" })));
}

// A text with "%1", "%2"… filled in.
function filled(text, ...values) { return values.reduce((t, v, k) => t.replace(`%${k + 1}`, String(v)), text); }

function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
}

// A number at the chart's grid lines, as the read-outs show it.
function tickText(v) { return K.readableNumber(v); }

// The points of the last study begun, for those who drive the page.
let studyPoints = [];

function drawStudyChart(canvas, label, points) {
  const ctx = canvas.getContext("2d");
  const w = canvas.width, h = canvas.height, left = 56, right = 175, top = 12, bottom = 36;
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, w, h);
  const done = points.filter((p) => p.result);
  const xs = points.map((p) => p.x);
  const ts = done.flatMap((p) => p.result.trajectories.map((t) => t.T)).filter((t) => t !== null);
  if (xs.length === 0) return;
  const x0 = Math.min(...xs), x1 = Math.max(...xs);
  const t0 = ts.length ? Math.min(...ts) : 0, t1 = ts.length ? Math.max(...ts) : 1;
  const padT = (t1 - t0) * 0.08 || 0.5;
  const X = (x) => left + (x1 === x0 ? 0.5 : (x - x0) / (x1 - x0)) * (w - left - right);
  const Y = (t) => h - bottom - (t - (t0 - padT)) / (t1 - t0 + 2 * padT) * (h - top - bottom);
  ctx.strokeStyle = "#ccc";
  ctx.fillStyle = NOTE_INK;
  ctx.font = '11px "DejaVu Sans", Verdana, sans-serif';
  ctx.lineWidth = 1;
  for (let k = 0; k <= 5; k++) {
    const x = x0 + (x1 - x0) * k / 5, t = t0 - padT + (t1 - t0 + 2 * padT) * k / 5;
    ctx.beginPath(); ctx.moveTo(X(x), top); ctx.lineTo(X(x), h - bottom); ctx.stroke();
    ctx.beginPath(); ctx.moveTo(left, Y(t)); ctx.lineTo(w - right, Y(t)); ctx.stroke();
    ctx.textAlign = "center"; ctx.textBaseline = "top"; ctx.fillText(tickText(x), X(x), h - bottom + 4);
    ctx.textAlign = "right"; ctx.textBaseline = "middle"; ctx.fillText(tickText(t), left - 4, Y(t));
  }
  ctx.textAlign = "center"; ctx.textBaseline = "bottom"; ctx.fillText(label, (left + w - right) / 2, h - 2);
  ctx.save(); ctx.translate(12, (top + h - bottom) / 2); ctx.rotate(-Math.PI / 2);
  ctx.textBaseline = "middle"; ctx.fillText(T.timeAxis, 0, 0); ctx.restore();
  // A line per trajectory in its colour; a point without a time is a gap.
  const legend = done.length ? done[0].result.legend : [];
  // The legend lists only the curves that have values.
  let shown = 0;
  done[0]?.result.trajectories.forEach((traj, k) => {
    if (!done.some((p) => p.result.trajectories[k]?.T !== null)) return;
    const [name, colour] = legend[k] || [`${traj.i}`, 0];
    ctx.strokeStyle = css(colour);
    ctx.fillStyle = css(colour);
    ctx.lineWidth = 2;
    ctx.beginPath();
    let open = false;
    for (const p of points) {
      const t = p.result?.trajectories[k]?.T;
      if (t === null || t === undefined) { open = false; continue; }
      if (open) ctx.lineTo(X(p.x), Y(t)); else ctx.moveTo(X(p.x), Y(t));
      open = true;
      ctx.fillRect(X(p.x) - 2, Y(t) - 2, 4, 4);
    }
    ctx.stroke();
    const ly = top + 8 + shown++ * 16;
    ctx.fillRect(w - right + 10, ly - 1, 16, 3);
    ctx.fillStyle = NOTE_INK;
    ctx.textAlign = "left"; ctx.textBaseline = "middle";
    ctx.fillText(name, w - right + 30, ly);
  });
}

function openStudy() {
  const fieldList = JSON.parse(K.studyFields());
  const choice = element("select", { id: "studyField" },
    fieldList.map(([n, label, meaning]) => element("option", { value: n, textContent: label, title: meaning })));
  const S = C.study;
  choice.value = String(S.field);
  const number = (id, value) => element("input", { id, className: "field", value, style: "width:70px" });
  const from = number("studyFrom", S.from), to = number("studyTo", S.to), count = number("studyPoints", S.points);
  const limit = number("studyLimit", String(S.steps));
  const until = element("input", { type: "checkbox", id: "studyUntil", checked: true });
  const progress = element("span", { id: "studyProgress" });
  const canvas = element("canvas", { id: "studyChart", width: 640, height: 300 });
  canvas.style.cssText = "width:640px;max-width:100%;border:1px solid #bbb;background:#fff";
  const table = element("div", { id: "studyTable", style: "max-height:22vh;overflow:auto;font-size:11px" });
  const row = (...cells) => element("div", { className: "hbox", style: "align-items:center;gap:6px;margin:3px 0" }, cells);
  const form = element("div", {}, [
    row(element("span", { textContent: T.studyField }), choice, element("span", { textContent: T.studyFrom }), from,
        element("span", { textContent: T.studyTo }), to, element("span", { textContent: T.studyPoints }), count),
    row(element("span", { textContent: T.studySteps }), limit,
        element("label", { className: "check" }, [until, element("span", { textContent: T.studyUntilArrival })]), progress),
    canvas, table]);
  let workers = [], points = [];
  const stop = () => { for (const w of workers) w.terminate(); workers = []; };
  const show = () => {
    const label = choice.selectedOptions[0].textContent;
    drawStudyChart(canvas, label, points);
    table.textContent = "";
    for (const p of points.filter((q) => q.result)) {
      const times = p.result.trajectories.map((t) => `T${t.i} = ${t.text}`).join("   ");
      const said = p.result.messages.length ? `   (${p.result.messages.join("; ")})` : "";
      table.append(element("div", { textContent: `${label} = ${p.text}:   ${times}${said}` }));
    }
  };
  const start = () => {
    stop();
    // The values as the program makes them from the texts typed (kalvo-batch
    // --sweep's rule), or why there are none.
    const axis = JSON.parse(K.studyAxis(Number(choice.value), from.value, to.value, count.value));
    if (axis.refused) { progress.textContent = axis.refused; return; }
    const steps = Number(limit.value);
    if (!Number.isInteger(steps) || steps < 1) { progress.textContent = T.badInput; return; }
    const setup = K.saveSetup();
    points = axis.values.map(([text, x]) => ({ x, text, result: null }));
    studyPoints = points;
    let next = 0, finished = 0;
    const begin = performance.now();
    const give = (w) => {
      if (next >= points.length) return;
      const k = next++;
      w.postMessage({ k, setup, field: Number(choice.value), value: points[k].text,
                      limit: steps, until: until.checked });
    };
    const size = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1, points.length));
    for (let k = 0; k < size; k++) {
      const w = studyWorker();
      w.onmessage = (e) => {
        points[e.data.k].result = e.data.result;
        finished++;
        const left = (performance.now() - begin) / finished * (points.length - finished) / 1000;
        progress.textContent = finished === points.length ? filled(T.studyDone, finished)
                                                          : filled(T.studyRunning, finished, points.length, Math.ceil(left));
        show();
        if (finished === points.length) stop(); else give(w);
      };
      workers.push(w);
      give(w);
    }
    progress.textContent = filled(T.studyBegun, 0, points.length);
  };
  openDialog([form], [[T.studyStart, start], [T.cancel, () => { stop(); progress.textContent += T.studyCancelled; }],
                      [T.close, () => { stop(); closeDialog(); }]]);
}

// ---- placing what the form does not lay out ----

// The oscillogram and its centimetre labels where the program's rule puts
// them, from the labels' sizes.
function placeOscillogram() {
  const box = $("oscillogramBox"), pic = $("Picture2");
  const sizes = {};
  for (const l of box.querySelectorAll("[id^=Osc]")) sizes[l.id] = [l.offsetWidth, l.offsetHeight];
  const at = JSON.parse(K.oscillogramPlace(box.clientWidth, box.clientHeight, JSON.stringify(sizes)));
  const [left, top, width, height] = at.picture;
  Object.assign(pic.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
  for (const [id, [x, y]] of Object.entries(at.labels)) Object.assign($(id).style, { left: `${x}px`, top: `${y}px` });
}

// The trajectory view is square; the right column is as wide as it is high.
function placePictures() {
  const form = $("form"), right = $("rightPanel"), box = $("picture1Box");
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
  Object.assign($("Picture1").style, { left: `${(box.clientWidth - side) / 2}px`, top: "1px", width: `${side}px`, height: `${side}px` });
  placeOscillogram();
  // The guide variants stand level with their guides.
  const column = $("variantColumn");
  for (const [variant, guide] of C.variantPairs) {
    const v = $(`Check${variant}`).parentElement, g = $(`Check${guide}`).parentElement;
    v.style.top = `${g.getBoundingClientRect().top - column.getBoundingClientRect().top}px`;
  }
  for (const p of pictures) { p.fit(); p.showOverlay(); }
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
  } catch (e) {
    return {};
  }
}
function remember(choices) {
  try { localStorage.setItem(STORAGE_KEY, JSON.stringify(choices)); } catch (e) { /* a page without storage forgets */ }
}

// The window's keys (its tooltips' table): "F5" or "Ctrl+L" for a control by name.
function keyOf(e) {
  const ctrl = e.ctrlKey || e.metaKey;
  const key = e.key.length === 1 ? e.key.toUpperCase() : e.key;
  return ctrl ? `Ctrl+${key}` : key;
}

function wire() {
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
    input.addEventListener("input", () => { f.dirty = true; });
    input.addEventListener("focus", () => { if (!f.dirty) input.value = f.whole; input.select(); });
    input.addEventListener("blur", () => { if (!f.dirty) input.value = shortened(f.shown, input); });
    input.addEventListener("change", () => {
      f.dirty = false;
      K.editField(n, input.value);
      afterOperation();
    });
    input.addEventListener("keydown", (e) => { if (e.key === "Enter") input.dispatchEvent(new Event("change")); });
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
    radio.addEventListener("change", () => { if (radio.checked) K.select(n); });
  }
  for (let n = 1; n <= C.buttons; n++) {
    const b = $(`Command${n}`);
    if (b) b.addEventListener("click", () => click(n));
  }
  // The pace and the pause at the arrival are remembered from one use to the
  // next, as the window remembers them (where the browser keeps a page's storage).
  const tempo = $("Tempo"), pause = $("pauseAtArrival");
  const kept = remembered();
  if (kept.tempo !== undefined) K.setPace(kept.tempo);
  if (kept.pause !== undefined) K.setPauseAtArrival(kept.pause);
  tempo.selectedIndex = K.pace();
  pause.checked = K.pauseAtArrival();
  const keep = () => remember({ tempo: tempo.selectedIndex, pause: pause.checked });
  tempo.addEventListener("change", () => { K.setPace(tempo.selectedIndex); keep(); });
  pause.addEventListener("change", () => { K.setPauseAtArrival(pause.checked); keep(); });
  $("newSetupButton").addEventListener("click", () => { if (!dialogOpen) { K.newSetup(); afterOperation(); } });
  $("openSetupButton").addEventListener("click", () => { if (!dialogOpen) $("setupInput").click(); });
  $("setupInput").addEventListener("change", (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (file) openSetupFile(file);
  });
  $("saveSetupButton").addEventListener("click", saveSetup);
  $("examplesButton").addEventListener("click", () => { if (!dialogOpen) chooseExample(); });
  // kalvo.dat lives in the page's memory: a button under "File" downloads it.
  const dat = document.createElement("button");
  dat.type = "button";
  dat.id = "dataFileButton";
  dat.textContent = "kalvo.dat…";
  dat.title = T.dataFileButtonTip;
  dat.addEventListener("click", () => { if (!dialogOpen) saveDataFile(); });
  $("languageChoice").after(dat);  // where the window lets one choose its language: the page speaks Russian
  $("studyButton").addEventListener("click", () => { if (!dialogOpen) openStudy(); });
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
    if (Number.isNaN(n)) { $(name).click(); return; }
    document.activeElement.dispatchEvent(new Event("change"));
    click(n);
  });
  pictures = [new Picture($("Picture1")), new Picture($("Picture2"))];
  pictures[0].overlay = viewOverlay;
  pictures[1].overlay = oscOverlay;
  pictures.forEach(pictureMenu);
  addEventListener("resize", placePictures);
  new ResizeObserver(placePictures).observe($("form"));
}

// ---- the frame loop ----

function takeDrawing() {
  for (const [k, p] of pictures.entries()) {
    p.take(K.drawing(k + 1));
    K.drawn(k + 1);
  }
}

function loop(now) {
  if (!dialogOpen) {
    const wasStepping = K.stepping();
    K.frame();
    takeDrawing();
    // Read-outs ten times a second while a run goes on, as the window has them.
    if (K.stepping() && now - fieldsShownAt > 100) { showFields(false); fieldsShownAt = now; }
    if (wasStepping && !K.stepping()) afterOperation();
  } else {
    takeDrawing();
  }
  notes = JSON.parse(K.notes());
  showLightLabels(notes.lightLabels);
  for (const p of pictures) p.showOverlay();
  requestAnimationFrame(loop);
}

// For those who drive the page (its tests): what the program holds now.
window.kalvo = {
  fields: () => {
    const out = {};
    K.fieldTexts().split("\x1e").forEach((pair, k) => { out[FIELD_ORDER[k]] = pair.split("\x1f")[0]; });
    return out;
  },
  notes: () => K.notes(),
  stepping: () => K.stepping(),
  idle: () => reading === 0,
  study: () => studyPoints.map((p) => ({ text: p.text, result: p.result })),
  setDataFileLimit: (bytes) => K.setDataFileLimit(bytes),
};

createKalvo().then((program) => {
  K = program;
  C = JSON.parse(K.constants());
  T = JSON.parse(K.texts());
  LIGHT_LABELS = JSON.parse(K.lightLabels());
  wire();
  afterOperation();
  placePictures();
  takeDrawing();
  $("loading").remove();
  document.body.dataset.ready = "1";
  requestAnimationFrame(loop);
});
