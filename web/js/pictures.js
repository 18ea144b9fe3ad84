// The page's pictures: the drawing calls the program recorded, drawn on a
// canvas and kept to draw again at another size, and what stands over them.
// ---- colours and the pictures ----
/* global C, K, notes */
/* exported Picture, oscOverlay, viewOverlay */

function css(rgb, lighter) {
  let r = rgb & 255,
    g = (rgb >> 8) & 255,
    b = (rgb >> 16) & 255;
  if (lighter) {
    r += (255 - r) >> 1;
    g += (255 - g) >> 1;
    b += (255 - b) >> 1;
  }
  return `rgb(${r},${g},${b})`;
}

const TWO_PI = 2 * Math.PI;

// Clips the segment to the box; null when nothing is left (Liang–Barsky).
function clip(ax, ay, bx, by, x0, y0, x1, y1) {
  let t0 = 0,
    t1 = 1;
  const dx = bx - ax,
    dy = by - ay;
  const p = [-dx, dx, -dy, dy],
    q = [ax - x0, x1 - ax, ay - y0, y1 - ay];
  for (let k = 0; k < 4; k++) {
    if (p[k] === 0) {
      if (q[k] < 0) return null;
      continue;
    }
    const t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t0) t0 = t;
    } else if (t < t1) t1 = t;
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
    this.kept = []; // calls since the last clear, for another size
    this.keptNumbers = 0;
    this.base = null; // what the calls before the kept ones drew
    this.baseScale = this.scale;
    this.overlay = null; // (ctx, map) => draws over the picture
    this.fit();
  }

  get zoom() {
    return window.devicePixelRatio || 1;
  }

  // The canvas follows its element's size; what was drawn is drawn again there.
  fit() {
    const w = Math.max(1, Math.round(this.element.clientWidth * this.zoom));
    const h = Math.max(1, Math.round(this.element.clientHeight * this.zoom));
    if (w === this.canvas.width && h === this.canvas.height) return;
    for (const c of [this.canvas, this.overlayCanvas]) {
      c.width = w;
      c.height = h;
    }
    this.replayInto(this.ctx, w, h);
  }

  lineWidth(w) {
    return (w / this.zoom > C.thickLinesFrom ? 2 : 1) * Math.max(1, Math.round(this.zoom));
  }

  mapFor(w, h, scale) {
    const s = scale || this.scale;
    return {
      w,
      h,
      zoom: w / Math.max(1, this.element.clientWidth),
      x: (x) => ((x - s.left) * (w - 1)) / (s.right - s.left),
      y: (y) => ((y - s.top) * (h - 1)) / (s.bottom - s.top),
      perUnitX: (w - 1) / (s.right - s.left),
    };
  }

  // The calls taken from the program; drawn now and kept.
  take(calls) {
    if (calls.length === 0) return;
    const D = C.draw;
    let from = 0;
    for (let k = 0; k < calls.length; k += D.stride) if (calls[k] === D.clear) from = k; // a clear makes the rest moot
    const copy = calls.slice(from);
    if (calls[from] === D.clear) {
      this.kept = [];
      this.keptNumbers = 0;
      this.base = null;
    }
    if (this.keptNumbers + copy.length > C.keptCalls * D.stride) this.bake();
    this.kept.push(copy);
    this.keptNumbers += copy.length;
    this.draw(this.ctx, this.canvas.width, this.canvas.height, copy);
  }

  // The kept calls become a picture; later sizes show it scaled.
  bake() {
    const c = document.createElement("canvas");
    c.width = this.canvas.width;
    c.height = this.canvas.height;
    c.getContext("2d").drawImage(this.canvas, 0, 0);
    this.base = c;
    this.baseScale = this.scale;
    this.kept = [];
    this.keptNumbers = 0;
  }

  replayInto(ctx, w, h) {
    const current = this.scale,
      tint = this.tint;
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, w, h);
    if (this.base) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(this.base, 0, 0, w, h);
    }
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
      const kind = calls[k],
        a = calls[k + 1],
        b = calls[k + 2],
        c = calls[k + 3],
        d = calls[k + 4];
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
          const px = Math.floor(map.x(a) + 0.5),
            py = Math.floor(map.y(b) + 0.5);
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
    const x = map.x(cx),
      y = map.y(cy),
      radius = Math.abs(r * map.perUnitX);
    let start = 0,
      sweep = TWO_PI;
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
        const t0 = start + (sweep * i) / n,
          t1 = start + (sweep * (i + 1)) / n;
        this.line(
          ctx,
          map,
          lw,
          x + radius * Math.cos(t0),
          y - radius * Math.sin(t0),
          x + radius * Math.cos(t1),
          y - radius * Math.sin(t1),
          ink,
        );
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
    const h = Math.max(1, Math.round((w * this.canvas.height) / this.canvas.width));
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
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
  const width = ctx.measureText(text).width,
    height = ctx.fontPx * 1.2;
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
  const line = setNoteFont(ctx, map, 11) * 1.25,
    pad = 2 * map.zoom;
  for (const [at, text] of across) noteText(ctx, map.x(at), map.h - pad - line / 2, text, "center", keepFree);
  for (const [at, text] of up) noteText(ctx, pad, map.y(at), text, "left", keepFree);
  noteText(ctx, map.w - pad, map.h - pad - 1.5 * line, unitAcross, "right", keepFree);
  noteText(ctx, pad, pad + line / 2, unitUp, "left", keepFree);
}

// Where the program's rule puts it: clear of the points to keep free.
function drawLegend(ctx, map, entries, keepFree) {
  if (entries.length === 0) return;
  const line = setNoteFont(ctx, map, 11) * 1.25,
    swatch = 14 * map.zoom;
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
