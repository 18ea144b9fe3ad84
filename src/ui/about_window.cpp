/*
 * Shows the version and the manual in a window closed by its button or Escape, and refills both
 * when the language changes.
 */
#include "ui/about_window.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>

#include "ui/language.h"
#include "ui/manual_text.h"
#include "ui_about_window.h"
#include "version.h"

namespace kalvo {

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::AboutWindow>()) {
  m_ui->setupUi(this);
  connect(m_ui->Command1, &QPushButton::clicked, this, &QWidget::close);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  fill();
}

void AboutWindow::fill() {
  // arg() uses up the label's place marker, so setupUi or retranslateUi must restore the text
  // before each fill().
  m_ui->Label1->setText(m_ui->Label1->text().arg(QStringLiteral(KALVO_VERSION)));
  m_ui->Text1->setPlainText(manualText());
}

// A switch of the language while the window is open: its texts and the manual anew.
void AboutWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
    fill();
  }
  QWidget::changeEvent(event);
}

// Defined here because unique_ptr needs the complete Ui::AboutWindow to delete it, and the header
// only declares that class.
AboutWindow::~AboutWindow() = default;

QString AboutWindow::manualText() { return kalvo::manualText(); }

}  // namespace kalvo
