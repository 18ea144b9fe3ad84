// The lesson view ("урок"): the race a class sees, drawn from the program's
// scene (session/lesson_view.h, Page::lessonScene) over the whole page, with
// one row of the few controls a lesson needs. The form stays as it is.
/* global $, K, T, afterOperation, answerFromBar, askInBar, click, dialogOpen */
/* exported drawLesson, lessonAsks */

const lesson = { shown: false, zoom: 1, drag: null, rate: 1 };

function lessonColour(rgb, alpha) {
  return `rgba(${rgb & 255},${(rgb >> 8) & 255},${(rgb >> 16) & 255},${alpha})`;
}

function lessonButton(row, text, act, id) {
  const b = document.createElement("button");
  if (id) b.id = id;
  b.textContent = text;
  b.addEventListener("click", act);
  row.append(b);
  return b;
}

function buildLesson() {
  const view = document.createElement("div");
  view.id = "lesson";
  view.hidden = true;
  const row = document.createElement("div");
  row.className = "lesson-row";
  lessonButton(row, T.lessonBack, () => showLesson(false), "lessonBack");
  lessonButton(row, T.lessonStart, () => click(1), "lessonStart");
  lesson.stop = lessonButton(row, T.lessonStop, () => click(K.stepping() ? 2 : 3));
  lessonButton(row, T.lessonStep, () => click(10));
  lessonButton(row, T.lessonLight, () => click(11), "lessonLight");
  lessonButton(row, T.lessonNewRace, () => {
    click(5);
    click(1);
  });
  lessonButton(row, T.lessonFit, () => K.lessonFit());
  lesson.switches = [];
  for (let i = 1; i <= 5; i++) {
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.addEventListener("change", () => {
      K.setChecked(i, box.checked);
      afterOperation();
    });
    label.append(box, ` ${i}`);
    row.append(label);
    lesson.switches.push(box);
  }
  const pace = document.createElement("input");
  pace.type = "range";
  pace.min = "0";
  pace.max = "100";
  pace.value = "100";
  pace.title = T.lessonPace;
  // From a twentieth of real time to real time, evenly in the logarithm.
  pace.addEventListener("input", () => {
    K.setPace(1);
    K.setRealTimeRate(Math.pow(20, Number(pace.value) / 100 - 1));
  });
  row.append(T.lessonPace, pace);
  lesson.replay = document.createElement("input");
  lesson.replay.type = "range";
  lesson.replay.min = "0";
  lesson.replay.max = "1000";
  lesson.replay.value = "1000";
  lesson.replay.addEventListener("input", () => {
    const v = Number(lesson.replay.value);
    K.lessonReplay(v >= 1000 ? -1 : v / 1000);
  });
  row.append(lesson.replay);
  lesson.canvas = document.createElement("canvas");
  lesson.canvas.className = "lesson-canvas";
  lesson.canvas.id = "lessonCanvas";
  lesson.bar = document.createElement("div");
  lesson.bar.className = "lesson-question";
  lesson.bar.hidden = true;
  lesson.bar.style.display = "none";
  lesson.question = document.createElement("span");
  lesson.bar.append(lesson.question);
  lessonButton(lesson.bar, T.lessonContinue, () => lessonAnswer(true, false), "lessonGoOn");
  lessonButton(lesson.bar, T.lessonAuto, () => lessonAnswer(true, true), "lessonAuto");
  lessonButton(lesson.bar, T.lessonStop, () => lessonAnswer(false, false), "lessonQuestionStop");
  view.append(row, lesson.canvas, lesson.bar);
  // The whole page, the picture taking what the row leaves.
  Object.assign(view.style, { position: "fixed", inset: "0", display: "flex", flexDirection: "column" });
  Object.assign(row.style, { display: "flex", flexWrap: "wrap", gap: "6px", padding: "4px", alignItems: "center" });
  Object.assign(lesson.canvas.style, { flex: "1", minHeight: "0", width: "100%" });
  Object.assign(lesson.bar.style, { display: "flex", gap: "8px", padding: "6px", alignItems: "center" });
  document.body.append(view);
  lesson.view = view;
  wireCanvas(lesson.canvas);
  const open = document.createElement("button");
  open.id = "lessonButton";
  open.textContent = T.lesson;
  open.addEventListener("click", () => showLesson(true));
  $("languageChoice").before(open);
  addEventListener("keydown", (e) => {
    if (e.key === "F11") {
      e.preventDefault();
      showLesson(!lesson.shown);
    } else if (lesson.shown && e.key === " " && !dialogOpen && e.target.tagName !== "INPUT") {
      e.preventDefault();
      lesson.stop.click();
    } else if (lesson.shown && e.ctrlKey && (e.key === "+" || e.key === "=" || e.key === "-" || e.key === "0")) {
      e.preventDefault();
      lesson.zoom = e.key === "0" ? 1 : lesson.zoom * (e.key === "-" ? 1 / 1.15 : 1.15);
    }
  });
  showLesson(localStorage.getItem("kalvo.lesson") === "1");
}

function showLesson(on) {
  lesson.shown = on;
  lesson.view.hidden = !on;
  lesson.view.style.display = on ? "flex" : "none";
  $("form").hidden = on;
  localStorage.setItem("kalvo.lesson", on ? "1" : "0");
  if (K.asking()) askInBar(); // the question goes with the view
}

// Wheel or pinch zoom at the pointer, dragging pans the view or moves the
// start or the end point under it (the program says which and what a drop
// does).
function wireCanvas(canvas) {
  const at = (e) => {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  canvas.addEventListener("wheel", (e) => {
    e.preventDefault();
    const [x, y] = at(e);
    K.lessonZoom(Math.pow(1.0015, -e.deltaY), x, y);
  });
  // The fingers (pointers) down, by id: two of them pinch the view (zoom by
  // the change of their distance, the midpoint followed) until all are up.
  const fingers = new Map();
  let pinching = false;
  canvas.style.touchAction = "none";
  canvas.addEventListener("pointerdown", (e) => {
    const [x, y] = at(e);
    fingers.set(e.pointerId, [x, y]);
    canvas.setPointerCapture(e.pointerId);
    if (fingers.size >= 2) {
      pinching = true;
      lesson.drag = null; // a second finger gives up the drag of the first
    } else if (!pinching) {
      lesson.drag = { handle: K.lessonHandle(x, y), x, y, from: [x, y] };
    }
  });
  const lifted = (e) => {
    fingers.delete(e.pointerId);
    if (fingers.size === 0) pinching = false;
  };
  canvas.addEventListener("pointercancel", (e) => {
    lifted(e);
    lesson.drag = null;
  });
  canvas.addEventListener("pointermove", (e) => {
    K.lessonPointer(...at(e));
    if (pinching) {
      if (!fingers.has(e.pointerId)) return;
      const [a, b] = [...fingers.keys()];
      const before = [fingers.get(a), fingers.get(b)];
      fingers.set(e.pointerId, at(e));
      if (e.pointerId === a || e.pointerId === b) {
        K.lessonPinch(...before[0], ...before[1], ...fingers.get(a), ...fingers.get(b));
      }
      return;
    }
    if (fingers.has(e.pointerId)) fingers.set(e.pointerId, at(e));
    const d = lesson.drag;
    if (!d) return;
    const [x, y] = at(e);
    if (d.handle === 0) K.lessonPan(x - d.x, y - d.y);
    d.x = x;
    d.y = y;
  });
  canvas.addEventListener("pointerup", (e) => {
    lifted(e);
    const d = lesson.drag;
    lesson.drag = null;
    if (!d || d.handle === 0) return;
    const [x, y] = at(e);
    if (Math.abs(x - d.from[0]) + Math.abs(y - d.from[1]) < 3) return;
    K.lessonDrop(d.handle, x, y);
    afterOperation();
  });
}

// The light run's question, while the lesson view is shown: a bar under the
// picture instead of the page's dialog.
function lessonAsks() {
  if (!lesson.shown || !K.asking()) {
    if (lesson.bar) {
      lesson.bar.hidden = true;
      lesson.bar.style.display = "none";
    }
    return false;
  }
  lesson.question.textContent = K.question();
  lesson.bar.hidden = false;
  lesson.bar.style.display = "flex";
  return true;
}

function lessonAnswer(yes, auto) {
  lesson.bar.hidden = true;
  lesson.bar.style.display = "none";
  answerFromBar(yes, auto);
}

function drawItem(ctx, it) {
  ctx.save();
  if (it.cl) {
    const [l, t, w, h] = lesson.scene.picture;
    ctx.beginPath();
    ctx.rect(l, t, w, h);
    ctx.clip();
  }
  ctx.globalAlpha = it.a;
  if (it.k === "box") {
    ctx.fillStyle = lessonColour(it.f, 1);
    ctx.fillRect(it.x, it.y, it.bw, it.bh);
    if (it.w > 0) {
      ctx.strokeStyle = lessonColour(it.c, 1);
      ctx.lineWidth = it.w;
      ctx.strokeRect(it.x, it.y, it.bw, it.bh);
    }
  } else if (it.k === "path") {
    ctx.strokeStyle = lessonColour(it.c, 1);
    ctx.lineWidth = it.w;
    ctx.lineCap = "round";
    ctx.lineJoin = "round";
    if (it.d) ctx.setLineDash([4, 4]);
    ctx.beginPath();
    for (let k = 0; k < it.p.length; k += 2) ctx[k === 0 ? "moveTo" : "lineTo"](it.p[k], it.p[k + 1]);
    ctx.stroke();
  } else if (it.k === "dot") {
    ctx.fillStyle = lessonColour(it.f, 1);
    ctx.strokeStyle = lessonColour(it.c, 1);
    ctx.lineWidth = it.w;
    ctx.beginPath();
    ctx.arc(it.x, it.y, it.r, 0, 2 * Math.PI);
    ctx.fill();
    ctx.stroke();
    if (it.t) drawText(ctx, { ...it, c: 0xffffff, al: 0 });
  } else {
    drawText(ctx, it);
  }
  ctx.restore();
}

function drawText(ctx, it) {
  ctx.font = `${it.b ? "bold " : ""}${Math.round(it.s)}px "DejaVu Sans", sans-serif`;
  ctx.fillStyle = lessonColour(it.c, 1);
  ctx.textBaseline = "middle";
  ctx.textAlign = it.al < 0 ? "left" : it.al > 0 ? "right" : "center";
  ctx.fillText(it.t, it.x, it.y);
}

// Each frame while shown: the scene at the canvas's size, sharp at the
// device's pixels, and the row as the program stands.
function drawLesson() {
  if (!lesson.view) buildLesson();
  // For those who drive the page (its tests): the scene as drawn last.
  if (window.kalvo && !window.kalvo.lessonScene) window.kalvo.lessonScene = () => lesson.scene;
  if (!lesson.shown) return;
  const canvas = lesson.canvas;
  const w = canvas.clientWidth,
    h = canvas.clientHeight,
    ratio = window.devicePixelRatio || 1;
  if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
    canvas.width = Math.round(w * ratio);
    canvas.height = Math.round(h * ratio);
  }
  const language = document.documentElement.lang === "en" ? "en" : "ru";
  lesson.scene = JSON.parse(K.lessonScene(w, h, lesson.zoom, language));
  const ctx = canvas.getContext("2d");
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.clearRect(0, 0, w, h);
  for (const it of lesson.scene.items) drawItem(ctx, it);
  const switches = K.switches();
  lesson.switches.forEach((box, k) => {
    box.checked = switches[k] === "1";
  });
  lesson.stop.textContent = K.stepping() ? T.lessonStop : T.lessonGoOn;
  lesson.replay.disabled = !K.lessonReplayable();
  if (lesson.replay.disabled) lesson.replay.value = "1000";
  if (!K.asking()) {
    lesson.bar.hidden = true;
    lesson.bar.style.display = "none";
  }
}
