/*
 * Carries set-ups between files and the panel, and writes the run's rows as CSV. The functions
 * that ask for a file only obtain a path, then hand it to openSetup(), saveSetup() or saveData(),
 * which do the work and report failures; recent files and examples also end in openSetup(). The
 * title and task are kept here and not in the panel: opening fills them, setDescription() and
 * forgetSetupNames() change them, saveSetup() writes them out. Signals tell the window what has
 * changed after the new state is in place.
 */
#include "ui/experiment_files.h"
#include "session/front_texts.h"
#include "ui/language.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <sstream>
#include <variant>

#include "core/numtext.h"
#include "io/safe_file.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "ui/dialog_folder.h"
#include "ui/examples_dialog.h"
#include "ui/qt_panel.h"
#include "ui/setup_description.h"
#include "ui/window_settings.h"

namespace kalvo {

namespace {

// Functions, not constants: the filters are in the language of the moment.
QString setupFilter() { return QCoreApplication::translate("kalvo", "Опыт Kalvo (*.kalvo)"); }
QString dataFilter() { return QCoreApplication::translate("kalvo", "Данные CSV (*.csv)"); }

std::filesystem::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool isSetupName(const QString& path) { return path.endsWith(QStringLiteral(".kalvo"), Qt::CaseInsensitive); }

// The suffix is recognised in either case: "run.KALVO" stays, while "run.txt" becomes
// "run.txt.kalvo".
QString withSuffix(QString path, const QString& suffix) {
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  return path;
}

}  // namespace

// The window becomes the QObject parent and deletes this object. The panel, model and trace are
// held by reference and the tempo box by pointer, so they must outlive its use of them.
ExperimentFiles::ExperimentFiles(QWidget* window, QtPanel& panel, const Model& model, const TraceBuffer& trace,
                                 QComboBox* tempo)
    : QObject(window), m_window(window), m_panel(panel), m_model(model), m_trace(trace), m_tempo(tempo) {
  const QDir program(QCoreApplication::applicationDirPath());
  // For a program in /usr/bin the second folder comes out as /usr/share/kalvo/examples, with
  // cleanPath() folding away the "..".
  m_exampleFolders = {program.filePath(QStringLiteral("examples")),
                      QDir::cleanPath(program.filePath(QStringLiteral("../share/kalvo/examples")))};
}

void ExperimentFiles::message(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"), text, QMessageBox::Ok, m_window);
  // Messages include file names and paths; as plain text, characters such as < and & in them are
  // not taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool ExperimentFiles::openSetup(const QString& path) {
  auto read = readSetupFile(localPath(path));
  auto refuse = [&](const SetupError& e) {
    message(QString::fromStdString(describe(e, path.toStdString(), currentLanguage())));
    return false;
  };
  if (auto* e = std::get_if<SetupError>(&read)) return refuse(*e);
  const auto& s = std::get<SetupFile>(read);
  // The last step that can refuse. Title, task, dialog folder and recent list are touched only
  // below it, so a refused file leaves them as they were.
  if (auto e = applySetup(s, m_panel)) return refuse(*e);
  // The tempo is optional in the file, and without one the box keeps its choice. A box that is not
  // editable also keeps it when the text is not among its items.
  if (s.tempo && m_tempo) m_tempo->setCurrentText(QString::fromStdString(*s.tempo));
  m_panel.flushTexts();
  m_title = s.title;
  m_description = s.description;
  RememberDialogFolder(path);
  rememberRecentSetup(path);
  emit setupChanged(path);
  emit descriptionChanged();
  emit recentChanged();
  return true;
}

bool ExperimentFiles::saveSetup(const QString& path) {
  SetupFile s = captureSetup(m_panel);
  if (m_tempo) s.tempo = m_tempo->currentText().toStdString();
  // The stored texts are written, not the shown ones, so saving an example from an English window
  // does not replace its Russian title and task with the translation.
  s.title = m_title;
  s.description = m_description;
  if (auto e = writeSetupFile(localPath(path), s)) {
    message(QString::fromStdString(describe(*e, path.toStdString(), currentLanguage())));
    return false;
  }
  RememberDialogFolder(path);
  rememberRecentSetup(path);
  // descriptionChanged() is not emitted, because saving leaves the title and task as they were.
  emit setupChanged(path);
  emit recentChanged();
  return true;
}

void ExperimentFiles::forgetSetupNames() {
  m_title.reset();
  m_description.reset();
  emit descriptionChanged();
}

namespace {

// The files' texts are Russian in the examples; the catalogue has them in the
// window's language. A text of the user's own is not in it and stays as it is.
QString shown(const std::optional<std::string>& text) {
  return text ? QCoreApplication::translate("Example", text->c_str()) : QString();
}

}  // namespace

QString ExperimentFiles::shownTitle() const { return shown(m_title); }
QString ExperimentFiles::shownDescription() const { return shown(m_description); }

void ExperimentFiles::askForDescription() {
  // The dialog starts from the shown texts, the same ones setDescription() compares with; that is
  // how an untouched field is recognised.
  SetupDescriptionDialog dialog(shownTitle(), shownDescription(), m_window);
  if (dialog.exec() == QDialog::Accepted) setDescription(dialog.title(), dialog.task());
}

void ExperimentFiles::setDescription(const QString& title, const QString& task) {
  // An empty text is no text: the file then has no such key, as before.
  auto typed = [](const QString& text, const QString& before, const std::optional<std::string>& kept) {
    // Three outcomes for an example whose Russian title is shown in English: left alone, the
    // Russian one is kept; edited, the typed text replaces it; cleared, there is no title. A text
    // that was absent is shown as empty, so leaving it empty keeps it absent.
    if (text == before) return kept;
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
  };
  m_title = typed(title, shownTitle(), m_title);
  m_description = typed(task, shownDescription(), m_description);
  emit descriptionChanged();
}

bool ExperimentFiles::openRecent(const QString& path) {
  // Only a file that no longer exists leaves the list; one that exists but is refused by
  // openSetup() stays in it. The signal goes out before the message, since the box blocks until it
  // is dismissed and the menu should be right by then.
  if (!QFileInfo::exists(path)) {
    forgetRecentSetup(path);
    emit recentChanged();
    message(
        QCoreApplication::translate("kalvo", "Файла «%1» больше нет: он убран из списка недавних опытов.").arg(path));
    return false;
  }
  return openSetup(path);
}

bool ExperimentFiles::saveData(const QString& path) {
  if (m_trace.empty()) {
    message(QCoreApplication::translate("kalvo",
                                        "Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой."));
    return false;
  }
  {
    CsvFile out;
    bool opened = out.open(localPath(path));
    if (opened) m_trace.write(out.body(), csvFormatFor(m_panel.numberFormat()));
    // close() stands on the left of || so that it runs even when opening failed. The file counts
    // as saved only if both opening and closing succeeded.
    if (!out.close() || !opened) {
      message(QCoreApplication::translate("kalvo", "Не удаётся записать файл «%1».").arg(path));
      return false;
    }
  }
  RememberDialogFolder(path);
  // Rows dropped from the trace do not make the save a failure: the file is written, the message
  // says how far it reaches, and the result is true.
  if (m_trace.dropped() > 0)
    message(QCoreApplication::translate(
                "kalvo", "Сохранены первые %1 шагов вывода прогона (до T = %2 с): окно хранит не больше.")
                .arg(m_trace.rows())
                .arg(QString::fromStdString(formatNumber(m_trace.lastTime(), m_panel.numberFormat()))));
  return true;
}

void ExperimentFiles::askAndOpen() {
  const QString path = QFileDialog::getOpenFileName(m_window, QCoreApplication::translate("kalvo", "Открыть опыт"),
                                                    DialogFolder(), setupFilter());
  if (!path.isEmpty()) openSetup(path);
}

void ExperimentFiles::askAndSave() {
  const QString path = QFileDialog::getSaveFileName(
      m_window, QCoreApplication::translate("kalvo", "Сохранить опыт"),
      QDir(DialogFolder()).filePath(translatedCoreText(QString::fromUtf8(front::kSetupFileName))), setupFilter());
  if (!path.isEmpty()) saveSetup(withSuffix(path, QStringLiteral(".kalvo")));
}

void ExperimentFiles::askAndSaveData() {
  // Tested before the dialog, so that no name is asked for a file that would not be written.
  // saveData() returns on the empty trace before it looks at the empty path.
  if (m_trace.empty()) {
    saveData(QString());  // says there is nothing yet
    return;
  }
  const QString path = QFileDialog::getSaveFileName(
      m_window, QCoreApplication::translate("kalvo", "Сохранить данные"),
      QDir(DialogFolder()).filePath(translatedCoreText(QString::fromUtf8(front::kDataFileName))), dataFilter());
  if (!path.isEmpty()) saveData(withSuffix(path, QStringLiteral(".csv")));
}

void ExperimentFiles::chooseExample() {
  auto examples = findExamples(m_exampleFolders);
  if (examples.empty()) {
    message(QCoreApplication::translate("kalvo", "Примеры не найдены: их ищут в папках\n") +
            m_exampleFolders.join('\n'));
    return;
  }
  ExamplesDialog dialog(std::move(examples), m_window);
  if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty()) return;
  // The dialogs keep offering the user's own folder, not the program's examples.
  const QString ownFolder = DialogFolder();
  // On success openSetup() remembers the example's folder for the dialogs, which the next line
  // undoes; the example still enters the list of recent set-ups.
  openSetup(dialog.chosenPath());
  RestoreDialogFolder(ownFolder);
}

void ExperimentFiles::refuseDrop() { message(translatedCoreText(QString::fromUtf8(front::kDropOneSetup))); }

std::optional<QString> ExperimentFiles::setupFileIn(const QMimeData* mime) {
  // The count is tested before front() is taken. Two files dropped together give nothing, and so
  // does a web address ending in .kalvo; only the name is judged here, not the content.
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return std::nullopt;
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile() || !isSetupName(url.toLocalFile())) return std::nullopt;
  return url.toLocalFile();
}

std::optional<QString> ExperimentFiles::setupFileArgument(const QStringList& arguments) {
  // mid(1) skips the program's own name, and arguments starting with "-" are passed over as
  // options.
  for (const QString& a : arguments.mid(1))
    if (!a.startsWith('-') && isSetupName(a)) return a;
  return std::nullopt;
}

}  // namespace kalvo
