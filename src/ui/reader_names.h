#pragma once
// What a screen reader says of the main window (Qt's accessibility, AT-SPI on
// the desktop): every field, check box, option, button and frame by its
// caption or meaning with the unit, its tooltip as the description, and each
// picture by what it shows (session/picture_summary.h), kept current as the run
// goes on. The names follow the window's language.
#include <QObject>
#include <QString>
#include <QTimer>

namespace kalvo {

class MainWindow;

class ReaderNames : public QObject {
  Q_OBJECT

 public:
  // Names the window's controls now and whenever its language changes; child
  // of the window.
  explicit ReaderNames(MainWindow& window);

  // The pictures' descriptions as the run stands now.
  void describePictures();

  // How often the pictures' descriptions follow the run: a reader reads a
  // sentence in about this time, and a description that changes faster is
  // never read whole.
  static constexpr int kDescriptionMs = 500;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void nameControls();

  MainWindow& m_window;
  QTimer m_follow;
};

}  // namespace kalvo
