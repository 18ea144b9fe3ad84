// The page's script: it draws what the program (the model and the window's
// rules, compiled to WebAssembly) says and passes the user's input on. No rule
// of the experiment lives here.
"use strict";
/* exported $, C, K, LIGHT_LABELS, T, TEXTS, dialogOpen, dialogRunsOn, fieldsShownAt, notes, pictures, reading, studyPoints */

const TEXTS = JSON.parse(document.getElementById("texts").textContent);
const $ = (id) => document.getElementById(id);
let K = null; // the program
let C = null; // what the program says the script must know (Page::constants)
let T = null; // the page's texts by name (Page::texts)

// State the parts share.
// What stands over the pictures, as the program said it last.
let notes = {
  view: { numbers: [], legend: [], keepFree: [], note: "" },
  osc: { time: [], value: [], legend: [] },
  bodies: [],
};
let dialogOpen = false; // a dialog holds the page: no click, key or frame step …
let dialogRunsOn = false; // … but for the frame steps of one that lets a race run on
let fieldsShownAt = 0; // ms: when the read-outs last followed a run
let pictures = []; // the trajectory view and the oscillogram
let reading = 0; // set-up files being read
let studyPoints = []; // of the last study begun, for those who drive the page
let LIGHT_LABELS = []; // [field, label, tooltip] of the light run, from the program
