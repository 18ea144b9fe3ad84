// The frame loop, and the start once the program has loaded.
// ---- the frame loop ----
/* global $, C:writable, FIELD_ORDER, K:writable, LIGHT_LABELS:writable, T:writable, afterOperation, dialogOpen, drawLesson, fieldsShownAt:writable, notes:writable, pictures, placePictures, reading, showFields, showLightLabels, studyPoints, wire */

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
    if (K.stepping() && now - fieldsShownAt > 100) {
      showFields(false);
      fieldsShownAt = now;
    }
    if (wasStepping && !K.stepping()) afterOperation();
  } else {
    takeDrawing();
  }
  notes = JSON.parse(K.notes());
  showLightLabels(notes.lightLabels);
  for (const p of pictures) p.showOverlay();
  drawLesson();
  requestAnimationFrame(loop);
}

// For those who drive the page (its tests): what the program holds now.
window.kalvo = {
  fields: () => {
    const out = {};
    K.fieldTexts()
      .split("\x1e")
      .forEach((pair, k) => {
        out[FIELD_ORDER[k]] = pair.split("\x1f")[0];
      });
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
