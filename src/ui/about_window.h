#pragma once
// Form2 "About": the program's manual in an editable, scrollable field, a
// distribution notice and a credit line. It is filled anew every time it opens;
// what a user types into the field is lost when it closes.
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}

namespace kalvo {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);
  ~AboutWindow() override;

  // The manual: nineteen paragraphs in a fixed order, in one piece, in the
  // window's language (a text of its own per language, too long for the catalogue's entries).
  static QString manualText();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fill();

  std::unique_ptr<Ui::AboutWindow> m_ui;
};

}  // namespace kalvo
