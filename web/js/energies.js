// "Энергии и графики" in the page: the energy bars and a graph of any read-out
// quantity against time, laid out by the program (the session's rules, as the
// window has them) and painted here from its vector pictures. Below the form;
// on a narrow screen the graph folds under the bars.
/* global $, C, K, T, download */
/* exported energies, retranslateEnergies, showEnergies, startEnergies */

const energies = {
  open: false,
  quantities: [],
  section: null,
};

// The picture's boxes, paths and texts on a canvas at its device pixels.
function paintVectorPicture(ctx, pic) {
  ctx.fillStyle = pic.background;
  ctx.fillRect(0, 0, pic.width, pic.height);
  for (const [left, top, width, height, fill] of pic.boxes) {
    ctx.fillStyle = fill;
    ctx.fillRect(left, top, width, height);
  }
  ctx.lineJoin = "round";
  for (const [colour, width, dashes, xy] of pic.paths) {
    if (xy.length < 4) continue;
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.setLineDash(dashes);
    ctx.lineCap = dashes.length ? "butt" : "round";
    ctx.beginPath();
    ctx.moveTo(xy[0], xy[1]);
    for (let k = 2; k < xy.length; k += 2) ctx.lineTo(xy[k], xy[k + 1]);
    ctx.stroke();
  }
  ctx.setLineDash([]);
  for (const [x, y, text, colour, px, align, upright] of pic.texts) {
    ctx.save();
    ctx.font = `${px}px "DejaVu Sans", "Segoe UI", Verdana, Arial, sans-serif`;
    ctx.fillStyle = colour;
    ctx.textAlign = ["left", "center", "right"][align];
    ctx.translate(x, y);
    if (upright) ctx.rotate(-Math.PI / 2);
    ctx.fillText(text, 0, 0);
    ctx.restore();
  }
}

function graphChoice() {
  let trajectories = 0;
  for (let i = 1; i <= 5; ++i) if ($(`graphTrajectory${i}`).checked) trajectories |= 1 << i;
  const window = Number($("graphWindow").value.replace(",", "."));
  return [
    Number($("graphFirst").value),
    Number($("graphSecond").value),
    trajectories,
    Number.isFinite(window) && window > 0 ? window : 0,
  ];
}

// The type grows with the picture, by the program's rule.
function typeFor(canvas) {
  return K.chartTypeSize(canvas.clientHeight);
}

function pictureOf(canvas, svg) {
  const w = canvas.clientWidth;
  const h = canvas.clientHeight;
  if (canvas.id === "energyBars") return K.energyBars(w, h, typeFor(canvas), Number($("barsOf").value), svg);
  return K.timeGraph(...graphChoice(), w, h, typeFor(canvas), svg);
}

function paintEnergies() {
  for (const canvas of [$("energyBars"), $("timeGraph")]) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(canvas.clientWidth * ratio);
    const h = Math.round(canvas.clientHeight * ratio);
    if (w === 0 || h === 0) continue;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const ctx = canvas.getContext("2d");
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    paintVectorPicture(ctx, JSON.parse(pictureOf(canvas, false)));
  }
}

// A PNG as wide as the program saves its charts at least, on white.
function savePicturePng(canvas) {
  const zoom = Math.max(1, C.chartSavedWidth / canvas.clientWidth);
  const out = document.createElement("canvas");
  out.width = Math.ceil(canvas.clientWidth * zoom);
  out.height = Math.ceil(canvas.clientHeight * zoom);
  const ctx = out.getContext("2d");
  ctx.setTransform(zoom, 0, 0, zoom, 0, 0);
  paintVectorPicture(ctx, JSON.parse(pictureOf(canvas, false)));
  out.toBlob((blob) => download(blob, `${canvas.dataset.file}.png`, "image/png"), "image/png");
}

function savePictureSvg(canvas) {
  download(pictureOf(canvas, true), `${canvas.dataset.file}.svg`, "image/svg+xml");
}

function element(tag, props, children = []) {
  const e = document.createElement(tag);
  Object.assign(e, props);
  for (const c of children) e.append(c);
  return e;
}

function buildEnergies() {
  energies.quantities = JSON.parse(K.graphQuantities());
  const barsOf = element("select", { id: "barsOf", title: T.energiesBarsOf });
  barsOf.append(element("option", { value: "0", textContent: T.energiesTogether }));
  for (let i = 1; i <= 5; ++i) {
    barsOf.append(element("option", { value: String(i), textContent: T.trajectoryNames[i] }));
  }
  const first = element("select", { id: "graphFirst", title: T.energiesFirst });
  const second = element("select", { id: "graphSecond", title: T.energiesSecond });
  second.append(element("option", { value: "-1", textContent: "—" }));
  energies.quantities.forEach(([symbol], k) => {
    first.append(element("option", { value: String(k), textContent: symbol }));
    second.append(element("option", { value: String(k), textContent: symbol }));
  });
  first.value = "1"; // Y
  const ticks = [];
  for (let i = 1; i <= 5; ++i) {
    const box = element("input", { type: "checkbox", id: `graphTrajectory${i}`, checked: true });
    ticks.push(element("label", { title: T.trajectoryNames[i] }, [box, ` ${i}`]));
  }
  const windowField = element("input", { id: "graphWindow", value: "0", size: 5, title: T.energiesWindow });
  const bars = element("canvas", { id: "energyBars", role: "img", ariaLabel: T.energiesTitle });
  bars.dataset.file = T.energiesBarsFile;
  const graph = element("canvas", { id: "timeGraph", role: "img", ariaLabel: T.energiesGraphLabel });
  graph.dataset.file = T.energiesGraphFile;
  const button = (id, text, action) => element("button", { id, type: "button", textContent: text, onclick: action });
  const section = element("section", { id: "energies", hidden: true, ariaLabel: T.energiesTitle }, [
    element("div", { className: "energies-controls" }, [
      barsOf,
      first,
      second,
      ...ticks,
      element("label", {}, [`${T.energiesWindowLabel} `, windowField]),
      button("saveBarsPng", T.energiesSaveBars, () => savePicturePng(bars)),
      button("saveBarsSvg", "SVG", () => savePictureSvg(bars)),
      button("saveGraphPng", T.energiesSaveGraph, () => savePicturePng(graph)),
      button("saveGraphSvg", "SVG", () => savePictureSvg(graph)),
      button("saveGraphCsv", T.energiesSaveCsv, () =>
        download(K.graphCsv(...graphChoice()), T.energiesCsvFile, "text/csv"),
      ),
    ]),
    element("div", { className: "energies-pictures" }, [bars, graph]),
  ]);
  section.prepend(
    element("div", { className: "energies-title" }, [
      element("h2", { textContent: T.energiesTitle }),
      button("energiesClose", T.energiesClose, () => showEnergies(false)),
    ]),
  );
  $("form").after(section);
  energies.section = section;
}

// Opened from the pictures' menus or by Ctrl+E, under the form; closed by its
// button or Esc.
function showEnergies(open) {
  energies.open = open;
  energies.section.hidden = !open;
  if (open) {
    paintEnergies();
    energies.section.scrollIntoView({ block: "start" });
    $("energiesClose").focus();
  }
}

// The language has changed: the section anew in it, open as it was.
function retranslateEnergies() {
  if (!energies.section) return;
  const open = energies.open;
  const choice = ["barsOf", "graphFirst", "graphSecond", "graphWindow"].map((id) => $(id).value);
  const ticks = [1, 2, 3, 4, 5].map((i) => $(`graphTrajectory${i}`).checked);
  energies.section.remove();
  buildEnergies();
  ["barsOf", "graphFirst", "graphSecond", "graphWindow"].forEach((id, k) => {
    $(id).value = choice[k];
  });
  ticks.forEach((on, k) => {
    $(`graphTrajectory${k + 1}`).checked = on;
  });
  energies.open = open;
  energies.section.hidden = !open;
}

// Every frame while shown: the pictures follow the run.
function energiesLoop() {
  if (energies.open) paintEnergies();
  requestAnimationFrame(energiesLoop);
}

function startEnergies() {
  buildEnergies();
  addEventListener("keydown", (e) => {
    if (e.ctrlKey && !e.altKey && (e.key === "e" || e.key === "E" || e.code === "KeyE")) {
      e.preventDefault();
      showEnergies(!energies.open);
    } else if (e.key === "Escape" && energies.open && energies.section.contains(document.activeElement)) {
      showEnergies(false);
    }
  });
  requestAnimationFrame(energiesLoop);
}
