// The frame loop, and the start once the program has loaded.
// ---- the frame loop ----
/* exported dataFileBlob */
/* global TextDecoder, $, C:writable, FIELD_ORDER, K:writable, LIGHT_LABELS:writable, T:writable, afterOperation, dialogOpen, dialogRunsOn, drawLesson, fieldsShownAt:writable, notes:writable, pictures, placePictures, reading, showFields, showLightLabels, startEnergies, studyPoints, wire */

function takeDrawing() {
  for (const [k, p] of pictures.entries()) {
    p.take(K.drawing(k + 1));
    K.drawn(k + 1);
  }
}

// A run that stopped behind a dialog says why once the dialog is closed.
let stoppedBehindADialog = false;

function loop(now) {
  if (stoppedBehindADialog && !dialogOpen) {
    stoppedBehindADialog = false;
    afterOperation();
  }
  if (!dialogOpen || dialogRunsOn) {
    const wasStepping = K.stepping();
    K.frame();
    takeDrawing();
    // Read-outs ten times a second while a run goes on, as the window has them.
    if (K.stepping() && now - fieldsShownAt > 100) {
      showFields(false);
      fieldsShownAt = now;
    }
    if (wasStepping && !K.stepping()) {
      if (dialogOpen) stoppedBehindADialog = true;
      else afterOperation();
    }
  } else {
    takeDrawing();
  }
  notes = JSON.parse(K.notes());
  showLightLabels(notes.lightLabels);
  for (const p of pictures) p.showOverlay();
  drawLesson();
  requestAnimationFrame(loop);
}

// ---- kalvo.dat in the page's memory ----

// The file as a Blob of pieces, each copied once out of the program's memory
// (the file may take hundreds of megabytes: no string of it, no copy of it
// whole); null, with the program's message, when there is none.
function dataFileBlob() {
  const size = K.dataFileSize();
  if (size === 0) {
    K.noDataFile();
    return null;
  }
  const pieces = [];
  for (let at = 0; at < size;) {
    const piece = K.dataFileChunk(at);
    if (piece.length === 0) break;
    pieces.push(new Blob([piece]));
    at += piece.length;
  }
  return new Blob(pieces);
}

// Records not downloaded are lost with the page: the browser asks first.
addEventListener("beforeunload", (e) => {
  if (K && K.unsavedRecords()) e.preventDefault();
});

// For those who drive the page (its tests): what the program holds now.
window.kalvo = {
  fields: () => {
    const out = {};
    K.fieldTexts().forEach(([whole], k) => {
      out[FIELD_ORDER[k]] = whole;
    });
    return out;
  },
  notes: () => K.notes(),
  stepping: () => K.stepping(),
  idle: () => reading === 0,
  study: () => studyPoints.map((p) => ({ text: p.text, result: p.result })),
  setDataFileLimit: (bytes) => K.setDataFileLimit(bytes),
  energyValues: () => JSON.parse(K.energyValues()),
  graphCsv: (first, second, trajectories) => new TextDecoder().decode(K.graphCsv(first, second, trajectories, 0)),
  unsavedRecords: () => K.unsavedRecords(),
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
  startEnergies();
  $("loading").remove();
  document.body.dataset.ready = "1";
  requestAnimationFrame(loop);
});
