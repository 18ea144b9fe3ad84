// A set-up's title and its task for the class: "Описание опыта…" beside
// "Новый опыт" types them in a small dialog; a panel above the oscillogram
// shows them while the set-up has either (an example's in the page's language).
/* global $, K, T, closeDialog, dialogOpen, openDialog, placePictures, translated */
/* exported showDescription, wireDescription */

// The file's texts as the page shows them: an example's from the catalogue.
function shownSetupTexts() {
  const title = K.setupTitle(),
    task = K.setupDescription();
  return {
    title,
    task,
    shownTitle: title ? translated(title, ["Example"]) : "",
    shownTask: task ? translated(task, ["Example"]) : "",
  };
}

// After every operation (one may open or forget a set-up) and a change of language.
function showDescription() {
  const panel = $("setupDescriptionPanel");
  if (!panel) return;
  $("describeSetupButton").textContent = T.describeSetup;
  panel.setAttribute("aria-label", T.setupDescription);
  const t = shownSetupTexts();
  const hidden = !t.shownTitle && !t.shownTask;
  // The oscillogram gives the panel its height: placed anew when that changes.
  const placeAnew = panel.hidden !== hidden;
  panel.hidden = hidden;
  $("setupDescriptionTitle").textContent = t.shownTitle;
  $("setupDescriptionTask").textContent = t.shownTitle && t.shownTask ? ` — ${t.shownTask}` : t.shownTask;
  if (placeAnew) placePictures();
}

// A text left as it was shown keeps the file's own (an example's Russian stays
// Russian in its file); the typed texts come back after a refusal.
function askForDescription(typedTitle, typedTask) {
  const t = shownSetupTexts();
  const label = (text, control) => {
    const l = document.createElement("label");
    l.textContent = text;
    l.append(control);
    return l;
  };
  const title = document.createElement("input");
  title.type = "text";
  title.id = "setupTitle";
  title.value = typedTitle ?? t.shownTitle;
  const task = document.createElement("textarea");
  task.id = "setupTask";
  task.rows = 6;
  task.value = typedTask ?? t.shownTask;
  const ok = () => {
    const newTitle = title.value === t.shownTitle ? t.title : title.value;
    const newTask = task.value === t.shownTask ? t.task : task.value;
    closeDialog();
    if (K.setDescription(newTitle, newTask)) {
      showDescription();
      return;
    }
    const back = [title.value, task.value];
    openDialog(T.setupTextRefused, [
      [
        "OK",
        () => {
          closeDialog();
          askForDescription(...back);
        },
      ],
    ]);
  };
  openDialog(
    [label(T.setupTitle, title), label(T.setupTask, task)],
    [
      ["OK", ok],
      [T.cancel, closeDialog],
    ],
  );
  title.focus();
}

function wireDescription() {
  // The button in the row "Новый опыт" leaves free, as in the window.
  const cell = document.createElement("div");
  cell.className = "cell";
  cell.style.gridRow = "11/span 1";
  cell.style.gridColumn = "3/span 5";
  const button = document.createElement("button");
  button.type = "button";
  button.id = "describeSetupButton";
  button.textContent = T.describeSetup;
  button.addEventListener("click", () => {
    if (!dialogOpen) askForDescription();
  });
  cell.append(button);
  $("paramGrid").append(cell);
  const panel = document.createElement("div");
  panel.id = "setupDescriptionPanel";
  panel.setAttribute("role", "region");
  panel.setAttribute("aria-label", T.setupDescription);
  const heading = document.createElement("b");
  heading.id = "setupDescriptionTitle";
  const text = document.createElement("div");
  text.id = "setupDescriptionTask";
  panel.append(heading, text);
  panel.hidden = true;
  $("oscillogramBox").before(panel);
  showDescription();
}
