/*
 * Collects the bundled set-ups and lets the user pick one. findExamples reads each file once for
 * its title and description, and the dialog then works from those entries alone. The list row
 * doubles as the index into m_examples, so the list must stay in the entries' order, unsorted. The
 * dialog opens nothing itself; the caller takes chosenPath after acceptance.
 */
#include "ui/examples_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <variant>

#include "io/setup_file.h"

namespace kalvo {

std::vector<ExampleEntry> findExamples(const QStringList& folders) {
  for (const QString& folder : folders) {
    std::vector<ExampleEntry> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.kalvo")}, QDir::Files, QDir::Name)) {
      const QString path = dir.filePath(name);
      auto read = readSetupFile(QFile::encodeName(path).toStdString());
      const auto* s = std::get_if<SetupFile>(&read);
      // A file that cannot be read as a set-up is passed over silently; a folder with only such
      // files counts as empty and the next one is tried.
      if (!s) continue;
      // The files' texts are Russian; the list shows them in the window's language.
      auto shown = [](const std::string& text) { return QCoreApplication::translate("Example", text.c_str()); };
      // Without a title the file name stands in, cut at its first dot: "fall.kalvo" shows as
      // "fall", and so would "fall.v2.kalvo".
      found.push_back({path, s->title ? shown(*s->title) : QFileInfo(name).baseName(),
                       s->description ? shown(*s->description) : QString()});
    }
    if (!found.empty()) return found;
  }
  return {};
}

ExamplesDialog::ExamplesDialog(std::vector<ExampleEntry> examples, QWidget* parent)
    : QDialog(parent), m_examples(std::move(examples)) {
  setWindowTitle(QCoreApplication::translate("kalvo", "Примеры"));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("exampleList"));
  for (const auto& e : m_examples) m_list->addItem(e.title);
  m_description = new QTextBrowser(this);
  m_description->setObjectName(QStringLiteral("exampleDescription"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Open)->setText(QCoreApplication::translate("kalvo", "Открыть"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("kalvo", "Отмена"));

  auto* columns = new QHBoxLayout;
  columns->addWidget(m_list, 1);
  columns->addWidget(m_description, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);
  // Fits a 1024x768 screen with room for the window frame.
  resize(820, 420);

  connect(m_list, &QListWidget::currentRowChanged, this, &ExamplesDialog::showDescription);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Must follow the connect calls: selecting the row emits currentRowChanged, which fills in the
  // first description.
  if (!m_examples.empty()) m_list->setCurrentRow(0);
}

QString ExamplesDialog::chosenPath() const {
  const int row = m_list->currentRow();
  // The current row is -1 when nothing is selected, which gives an empty path.
  return row >= 0 && row < static_cast<int>(m_examples.size()) ? m_examples[row].path : QString();
}

void ExamplesDialog::showDescription(int row) {
  if (row < 0 || row >= static_cast<int>(m_examples.size())) return;
  const auto& e = m_examples[row];
  // Escaping makes a "<" in a text show as itself. Passing both strings to one arg call
  // substitutes them in a single pass, so a "%2" inside a title is left alone.
  m_description->setHtml(
      QStringLiteral("<h3>%1</h3><p>%2</p>").arg(e.title.toHtmlEscaped(), e.description.toHtmlEscaped()));
}

}  // namespace kalvo
