// The page's study: one experiment per value of a field, in Web Workers.
// ---- studies: one experiment per value of a field, in Web Workers ----
/* global $, C, K, NOTE_INK, T, closeDialog, css, openDialog, studyPoints:writable */
/* exported openStudy */

// Each worker runs its own copy of the program (the same script as the page's),
// which takes a while to start: the workers stay for the next study. A point
// runs on a panel that keeps no drawing (its pictures only count their calls).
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
const studyWorkers = []; // idle, ready for the next study
function studyPoolSize() {
  return Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
}
function takeWorker() {
  return studyWorkers.pop() || studyWorker();
}

// A text with "%1", "%2"… filled in.
function filled(text, ...values) {
  return text.replace(/%(\d)/g, (mark, k) => (k >= 1 && k <= values.length ? String(values[k - 1]) : mark));
}

function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
}

// The chart's grid lines: round values, each with its text as the read-outs
// show numbers.
function ticks(lo, hi) {
  return JSON.parse(K.studyTicks(lo, hi));
}

function drawStudyChart(canvas, label, points) {
  const ctx = canvas.getContext("2d");
  const w = canvas.width,
    h = canvas.height,
    left = 56,
    right = 175,
    top = 12,
    bottom = 36;
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, w, h);
  const done = points.filter((p) => p.result);
  const xs = points.map((p) => p.x);
  const ts = done.flatMap((p) => p.result.trajectories.map((t) => t.T)).filter((t) => t !== null);
  if (xs.length === 0) return;
  const x0 = Math.min(...xs),
    x1 = Math.max(...xs);
  const t0 = ts.length ? Math.min(...ts) : 0,
    t1 = ts.length ? Math.max(...ts) : 1;
  const padT = (t1 - t0) * 0.08 || 0.5;
  const X = (x) => left + (x1 === x0 ? 0.5 : (x - x0) / (x1 - x0)) * (w - left - right);
  const Y = (t) => h - bottom - ((t - (t0 - padT)) / (t1 - t0 + 2 * padT)) * (h - top - bottom);
  ctx.strokeStyle = "#ccc";
  ctx.fillStyle = NOTE_INK;
  ctx.font = '11px "DejaVu Sans", Verdana, sans-serif';
  ctx.lineWidth = 1;
  for (const [x, text] of ticks(x0, x1)) {
    ctx.beginPath();
    ctx.moveTo(X(x), top);
    ctx.lineTo(X(x), h - bottom);
    ctx.stroke();
    ctx.textAlign = "center";
    ctx.textBaseline = "top";
    ctx.fillText(text, X(x), h - bottom + 4);
  }
  for (const [t, text] of ticks(t0 - padT, t1 + padT)) {
    ctx.beginPath();
    ctx.moveTo(left, Y(t));
    ctx.lineTo(w - right, Y(t));
    ctx.stroke();
    ctx.textAlign = "right";
    ctx.textBaseline = "middle";
    ctx.fillText(text, left - 4, Y(t));
  }
  ctx.textAlign = "center";
  ctx.textBaseline = "bottom";
  ctx.fillText(label, (left + w - right) / 2, h - 2);
  ctx.save();
  ctx.translate(12, (top + h - bottom) / 2);
  ctx.rotate(-Math.PI / 2);
  ctx.textBaseline = "middle";
  ctx.fillText(T.timeAxis, 0, 0);
  ctx.restore();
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
      if (t === null || t === undefined) {
        open = false;
        continue;
      }
      if (open) ctx.lineTo(X(p.x), Y(t));
      else ctx.moveTo(X(p.x), Y(t));
      open = true;
      ctx.fillRect(X(p.x) - 2, Y(t) - 2, 4, 4);
    }
    ctx.stroke();
    const ly = top + 8 + shown++ * 16;
    ctx.fillRect(w - right + 10, ly - 1, 16, 3);
    ctx.fillStyle = NOTE_INK;
    ctx.textAlign = "left";
    ctx.textBaseline = "middle";
    ctx.fillText(name, w - right + 30, ly);
  });
}

function openStudy() {
  const fieldList = JSON.parse(K.studyFields());
  const choice = element(
    "select",
    { id: "studyField" },
    fieldList.map(([n, label, meaning]) => element("option", { value: n, textContent: label, title: meaning })),
  );
  const S = C.study;
  choice.value = String(S.field);
  const number = (id, value) => element("input", { id, className: "field", value, style: "width:70px" });
  const from = number("studyFrom", S.from),
    to = number("studyTo", S.to),
    count = number("studyPoints", S.points);
  const limit = number("studyLimit", String(S.steps));
  const until = element("input", { type: "checkbox", id: "studyUntil", checked: true });
  const progress = element("span", { id: "studyProgress" });
  const canvas = element("canvas", { id: "studyChart", width: 640, height: 300 });
  canvas.style.cssText = "width:640px;max-width:100%;border:1px solid #bbb;background:#fff";
  const table = element("div", { id: "studyTable", style: "max-height:22vh;overflow:auto;font-size:11px" });
  const row = (...cells) =>
    element("div", { className: "hbox", style: "align-items:center;gap:6px;margin:3px 0" }, cells);
  const form = element("div", {}, [
    row(
      element("span", { textContent: T.studyField }),
      choice,
      element("span", { textContent: T.studyFrom }),
      from,
      element("span", { textContent: T.studyTo }),
      to,
      element("span", { textContent: T.studyPoints }),
      count,
    ),
    row(
      element("span", { textContent: T.studySteps }),
      limit,
      element("label", { className: "check" }, [until, element("span", { textContent: T.studyUntilArrival })]),
      progress,
    ),
    canvas,
    table,
  ]);
  let busy = new Set(), // the workers of the study running, by their point
    points = [],
    running = false,
    drawing = false;
  // A study stopped before its end: the workers still at a point are ended
  // (a point may take long), the others wait for the next study.
  const stop = () => {
    for (const w of busy) w.terminate();
    busy = new Set();
    running = false;
  };
  const show = () => {
    drawing = false;
    const label = choice.selectedOptions[0].textContent;
    drawStudyChart(canvas, label, points);
    table.textContent = "";
    for (const p of points.filter((q) => q.result)) {
      const times = p.result.trajectories.map((t) => `T${t.i} = ${t.text}`).join("   ");
      const said = p.result.messages.length ? `   (${p.result.messages.join("; ")})` : "";
      table.append(element("div", { textContent: `${label} = ${p.text}:   ${times}${said}` }));
    }
  };
  // Many points finish within one frame: the chart and the table are drawn once for them.
  const showSoon = () => {
    if (!drawing) {
      drawing = true;
      requestAnimationFrame(show);
    }
  };
  const start = () => {
    stop();
    // The values as the program makes them from the texts typed (kalvo-batch
    // --sweep's rule), or why there are none.
    const axis = JSON.parse(K.studyAxis(Number(choice.value), from.value, to.value, count.value));
    if (axis.refused) {
      progress.textContent = axis.refused;
      return;
    }
    const steps = JSON.parse(K.studyStepLimit(limit.value));
    if (steps.refused) {
      progress.textContent = steps.refused;
      return;
    }
    const setup = K.saveSetup();
    points = axis.values.map(([text, x]) => ({ x, text, result: null }));
    studyPoints = points;
    let next = 0,
      finished = 0;
    const begin = performance.now();
    const give = (w) => {
      if (next >= points.length) return false;
      const k = next++;
      w.postMessage({
        k,
        setup,
        field: Number(choice.value),
        value: points[k].text,
        limit: steps.steps,
        until: until.checked,
      });
      return true;
    };
    running = true;
    const mine = busy;
    for (let k = 0; k < Math.min(studyPoolSize(), points.length); k++) {
      const w = takeWorker();
      w.onmessage = (e) => {
        if (mine !== busy) return; // of a study stopped since
        points[e.data.k].result = e.data.result;
        finished++;
        const left = (((performance.now() - begin) / finished) * (points.length - finished)) / 1000;
        progress.textContent =
          finished === points.length
            ? filled(T.studyDone, finished)
            : filled(T.studyRunning, finished, points.length, Math.ceil(left));
        if (!give(w)) {
          busy.delete(w);
          studyWorkers.push(w);
        }
        if (finished === points.length) {
          running = false;
          show();
        } else showSoon();
      };
      busy.add(w);
      give(w);
    }
    progress.textContent = filled(T.studyBegun, 0, points.length);
  };
  // The workers start while the form is filled in.
  while (studyWorkers.length < studyPoolSize()) studyWorkers.push(studyWorker());
  openDialog(
    [form],
    [
      [T.studyStart, start],
      [
        T.cancel,
        () => {
          if (!running) return;
          stop();
          progress.textContent += T.studyCancelled;
        },
      ],
      [
        T.close,
        () => {
          stop();
          closeDialog();
        },
      ],
    ],
    null,
    true,
  );
}
