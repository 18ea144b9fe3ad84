#include "ui/about_window.h"

#include <QFile>
#include <QPushButton>

#include "ui_about_window.h"
#include "version.h"

// Resources of a static library are registered explicitly, outside any namespace.
static void initManualResource() { Q_INIT_RESOURCE(kalvo_ui); }

namespace kalvo {

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::AboutWindow>()) {
  m_ui->setupUi(this);
  m_ui->Label1->setText(m_ui->Label1->text().arg(QStringLiteral(KALVO_VERSION)));
  connect(m_ui->Command1, &QPushButton::clicked, this, &QWidget::close);
  m_ui->Text1->setPlainText(manualText());
}

AboutWindow::~AboutWindow() = default;

QString AboutWindow::manualText() {
  initManualResource();
  QFile file(QStringLiteral(":/kalvo/manual.txt"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

}  // namespace kalvo
