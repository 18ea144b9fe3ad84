// The page's language: the one chosen in "Язык / Language" last time, else the
// browser's first (the program's rule: Russian for ru, uk, be and kk, English
// for every other), its lang attribute following. The form's texts come from
// the window's catalogue (the page's build puts its English in TEXTS.english);
// the program says its own texts, messages and numbers in the language.
// ---- the page's language ----
/* global $, K, LIGHT_LABELS:writable, T:writable, TEXTS, retranslateEnergies */
/* exported LANGUAGE, chooseLanguage, startLanguage, translated */

const LANGUAGE_KEY = "kalvo.language";
let LANGUAGE = "ru";

function storedLanguage() {
  try {
    const code = localStorage.getItem(LANGUAGE_KEY);
    return code === "ru" || code === "en" ? code : null;
  } catch {
    return null; // a page without storage asks the browser every time
  }
}

// A text of the form or the window in the page's language: looked up whole in
// the catalogue's contexts in turn; what it lacks stays as it is. A tooltip's
// key ("… (F5)") is kept after its text.
function translated(text, contexts = ["MainWindow", "kalvo", "Example", "Manual", "CoreText"]) {
  if (LANGUAGE === "ru" || !text) return text;
  for (const context of contexts) {
    const found = (TEXTS.english[context] || {})[text];
    if (found !== undefined) return found;
  }
  const key = /^(.*) (\([^()]+\))$/s.exec(text);
  if (key) {
    const head = translated(key[1], contexts);
    if (head !== key[1]) return `${head} ${key[2]}`;
  }
  return text;
}

// Every caption and tooltip of the form, from its Russian as the form has it.
function translateForm() {
  const form = $("form");
  const captions = form.querySelectorAll("span, legend, button, option, label.option > span, label.check > span");
  for (const e of captions) {
    if (e.children.length > 0 || e.closest("#languageChoice")) continue;
    if (e.dataset.ru === undefined) e.dataset.ru = e.textContent;
    e.textContent = translated(e.dataset.ru);
  }
  for (const e of form.querySelectorAll("[title]")) {
    if (e.classList.contains("field")) continue; // the fields' tooltips are their meanings
    if (e.dataset.ruTitle === undefined) e.dataset.ruTitle = e.title;
    e.title = translated(e.dataset.ruTitle);
  }
}

function setLanguage(code) {
  if (!K.setLanguage(code)) return false;
  LANGUAGE = code;
  document.documentElement.lang = code;
  T = JSON.parse(K.texts());
  LIGHT_LABELS = JSON.parse(K.lightLabels());
  translateForm();
  retranslateEnergies();
  $("languageChoice").selectedIndex = code === "en" ? 1 : 0;
  return true;
}

// At the start: before the form is wired.
function startLanguage() {
  const browser = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  setLanguage(storedLanguage() ?? K.languageOf(browser));
}

// The choice in the list: at once, and kept for the next opening.
function chooseLanguage(code) {
  if (!setLanguage(code)) return false;
  try {
    localStorage.setItem(LANGUAGE_KEY, code);
  } catch {
    /* a page without storage forgets */
  }
  return true;
}
