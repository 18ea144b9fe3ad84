#pragma once
// "Примеры…": the bundled experiments by title, the paragraph of the chosen one
// beside the list; "Открыть" opens it like a set-up file.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QListWidget;
class QTextBrowser;

namespace kalvo {

struct ExampleEntry {
  QString path, title, description;
};

// The readable set-ups in the first of `folders` that holds any, in the order of
// their file names.
std::vector<ExampleEntry> findExamples(const QStringList& folders);

class ExamplesDialog : public QDialog {
  Q_OBJECT

 public:
  ExamplesDialog(std::vector<ExampleEntry> examples, QWidget* parent);
  // The file of the example chosen, once accepted.
  QString chosenPath() const;

 private:
  void showDescription(int row);

  std::vector<ExampleEntry> m_examples;
  QListWidget* m_list;
  QTextBrowser* m_description;
};

}  // namespace kalvo
