/*
 * Builds a two-pane window over the session: energy bars on the left, a graph against time on the
 * right. Each view gets a callback that composes its picture for a given size from the session's
 * present state. The graph's controls are the only store of its settings: choice() reads them anew
 * for each picture or CSV text, so a changed control just asks for a repaint. The bars differ, as
 * their selection is written into the session. retranslate() fills in the translated texts, once
 * at the end of construction and again at each language change.
 */
#include "ui/energy_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include "chart/saved_bytes.h"
#include "core/integration/picture_notes.h"
#include "io/csv.h"
#include "session/chart_axes.h"
#include "session/front_texts.h"
#include "ui/dialog_folder.h"
#include "ui/language.h"
#include "ui/vector_painter.h"

namespace kalvo {

namespace {

// The size is passed along because a string_view need not end in a null byte.
QString core(std::string_view russian) {
  return translatedCoreText(QString::fromUtf8(russian.data(), qsizetype(russian.size())));
}

}  // namespace

EnergyWindow::EnergyWindow(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session) {
  setObjectName(QStringLiteral("energyWindow"));
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(splitter);

  // The bars, with the choice of trajectory.
  auto* barsSide = new QWidget(splitter);
  auto* barsColumn = new QVBoxLayout(barsSide);
  m_barsOf = new QComboBox(barsSide);
  m_barsOf->setObjectName(QStringLiteral("barsOf"));
  // Texts are left empty for retranslate(), which relies on the row number being equal to the
  // item's data: 0 for the bars together, 1 to 5 for a single trajectory.
  for (int i = 0; i <= 5; ++i) m_barsOf->addItem(QString(), i);
  barsColumn->addWidget(m_barsOf);
  m_bars = new VectorPictureView(
      [this](double w, double h) {
        return m_session.energyBars().picture(m_session.model(), m_session.panel(), w, h, texts());
      },
      barsSide);
  m_bars->setObjectName(QStringLiteral("energyBars"));
  m_bars->setMinimumSize(380, 300);
  barsColumn->addWidget(m_bars, 1);
  // Connected after the filling: the first addItem() moves the index from -1 to 0, which would run
  // this slot while m_bars was still null.
  connect(m_barsOf, &QComboBox::currentIndexChanged, this, [this] {
    m_session.energyBars().setOnly(m_barsOf->currentData().toInt());
    m_bars->update();
  });

  // The graph, with what it shows.
  auto* graphSide = new QWidget(splitter);
  auto* graphColumn = new QVBoxLayout(graphSide);
  auto* choices = new QHBoxLayout;
  m_first = new QComboBox(graphSide);
  m_first->setObjectName(QStringLiteral("firstQuantity"));
  m_second = new QComboBox(graphSide);
  m_second->setObjectName(QStringLiteral("secondQuantity"));
  // -1 means no second quantity: choice() skips negative data and leaves c.second at its default.
  m_second->addItem(QStringLiteral("—"), -1);
  for (const auto& q : kGraphQuantities) {
    const QString name = QString::fromUtf8(q.symbol.data(), qsizetype(q.symbol.size()));
    m_first->addItem(name, int(q.quantity));
    m_second->addItem(name, int(q.quantity));
  }
  // Here the enumerator's value serves as a row number, which holds only while kGraphQuantities
  // lists the quantities in the enum's order from zero. Everywhere else the item's data is read,
  // which does not depend on the order.
  m_first->setCurrentIndex(int(GraphQuantity::Y));
  choices->addWidget(m_first);
  choices->addWidget(m_second);
  // Element 0 of m_trajectory stays null, so that the index is the trajectory's number; loops over
  // the array must start at 1.
  for (int i = 1; i <= 5; ++i) {
    m_trajectory[i] = new QCheckBox(QString::number(i), graphSide);
    m_trajectory[i]->setObjectName(QStringLiteral("graphTrajectory%1").arg(i));
    m_trajectory[i]->setChecked(true);
    choices->addWidget(m_trajectory[i]);
    // Connected after setChecked(true), whose toggled signal would otherwise reach m_graph before
    // it is created.
    connect(m_trajectory[i], &QCheckBox::toggled, this, [this] { m_graph->update(); });
  }
  m_windowLabel = new QLabel(graphSide);
  m_window = new QDoubleSpinBox(graphSide);
  m_window->setObjectName(QStringLiteral("graphWindow"));
  // The minimum has a second meaning: at 0 the spin box shows its special text, which
  // retranslate() sets to the words for the whole run. Raising the minimum would attach those
  // words to another value.
  m_window->setRange(0, 1e6);
  m_window->setDecimals(1);
  m_window->setLocale(QLocale::c());
  choices->addWidget(m_windowLabel);
  choices->addWidget(m_window);
  choices->addStretch(1);
  graphColumn->addLayout(choices);
  m_graph = new VectorPictureView(
      [this](double w, double h) { return m_session.timeGraph().picture(choice(), m_session.panel(), w, h, texts()); },
      graphSide);
  m_graph->setObjectName(QStringLiteral("timeGraph"));
  m_graph->setMinimumSize(420, 300);
  graphColumn->addWidget(m_graph, 1);
  auto* buttons = new QHBoxLayout;
  // Makes one button and files it under k. The numbers must match the order of the texts in
  // retranslate(): 0 saves the bars, 1 the graph, 2 the CSV, 3 copies the numbers.
  auto button = [&](int k, auto&& action) {
    auto* b = new QPushButton(graphSide);
    m_buttons[k] = b;
    connect(b, &QPushButton::clicked, this, action);
    buttons->addWidget(b);
  };
  button(0, [this] { savePicture(*m_bars, core(front::kEnergiesBarsFile) + QStringLiteral(".png")); });
  button(1, [this] { savePicture(*m_graph, core(front::kEnergiesGraphFile) + QStringLiteral(".png")); });
  button(2, [this] { saveCsv(); });
  button(3, [this] { QGuiApplication::clipboard()->setText(graphCsv()); });
  buttons->addStretch(1);
  graphColumn->addLayout(buttons);
  // These too wait until m_graph exists, since filling the boxes and choosing the starting row
  // already change their index.
  for (QComboBox* box : {m_first, m_second})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { m_graph->update(); });
  connect(m_window, &QDoubleSpinBox::valueChanged, this, [this] { m_graph->update(); });
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  resize(1100, 560);
  retranslate();
}

TimeGraph::Choice EnergyWindow::choice() const {
  TimeGraph::Choice c;
  c.first = GraphQuantity(m_first->currentData().toInt());
  if (const int second = m_second->currentData().toInt(); second >= 0) c.second = GraphQuantity(second);
  // With only boxes 1 and 3 ticked, elements 1 and 3 become true, 2, 4 and 5 false; element 0 is
  // not touched.
  for (int i = 1; i <= 5; ++i) c.trajectories[size_t(i)] = m_trajectory[i]->isChecked();
  c.window = m_window->value();
  return c;
}

// The type grows with the pictures, so a class reads it from the back row.
PictureTexts EnergyWindow::texts() const {
  PictureTexts t;
  t.translate = [](std::string_view russian) { return core(russian).toStdString(); };
  t.number = m_session.panel().numberFormat();
  // The lower of the two views sets one type size for both: with a graph 600 high and bars 450
  // high, ChartTypeSize() gets 450. A view not created yet counts as 400.
  t.px = ChartTypeSize(std::min(m_graph ? m_graph->height() : 400, m_bars ? m_bars->height() : 400));
  return t;
}

void EnergyWindow::refresh() {
  // Nothing is lost by skipping a hidden window, as Qt paints it when it is shown.
  if (!isVisible()) return;
  m_bars->update();
  m_graph->update();
}

QString EnergyWindow::graphCsv() const {
  return QString::fromStdString(m_session.timeGraph().csv(choice(), csvFormatFor(m_session.panel().numberFormat())));
}

void EnergyWindow::savePicture(VectorPictureView& view, const QString& name) {
  QString filter;
  QString file = QFileDialog::getSaveFileName(
      this, QCoreApplication::translate("kalvo", "Сохранить рисунок"), QDir(DialogFolder()).filePath(name),
      QCoreApplication::translate("kalvo", "Рисунок PNG (*.png);;Рисунок SVG (*.svg)"), &filter);
  if (file.isEmpty()) return;
  // A typed extension wins over the chosen filter: "run.svg" stays as it is even under the PNG
  // filter. "run" becomes "run.svg" under the SVG filter and "run.png" otherwise, and "run.txt"
  // becomes "run.txt.png" under the PNG one.
  if (!file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
      !file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
    file += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
  RememberDialogFolder(file);
  if (auto why = view.saveTo(file))
    QMessageBox(QMessageBox::NoIcon, QStringLiteral("Kalvo"), *why, QMessageBox::Ok, this).exec();
}

void EnergyWindow::saveCsv() {
  QString file = QFileDialog::getSaveFileName(this, QCoreApplication::translate("kalvo", "Сохранить таблицу"),
                                              QDir(DialogFolder()).filePath(core(front::kEnergiesCsvFile)),
                                              QCoreApplication::translate("kalvo", "Таблица CSV (*.csv)"));
  if (file.isEmpty()) return;
  RememberDialogFolder(file);
  // The byte order mark lets spreadsheet programs recognise UTF-8. It is added only for the file;
  // graphCsv() gives the clipboard the same table without it.
  const std::string bytes =
      std::string(kUtf8Bom) + m_session.timeGraph().csv(choice(), csvFormatFor(m_session.panel().numberFormat()));
  if (!saveFile(QFile::encodeName(file).toStdString(), bytes))
    QMessageBox(QMessageBox::NoIcon, QStringLiteral("Kalvo"),
                QCoreApplication::translate("kalvo", "Не удалось сохранить таблицу в файл ") + file, QMessageBox::Ok,
                this)
        .exec();
}

// Esc closes it, as the About and study windows.
void EnergyWindow::keyPressEvent(QKeyEvent* event) {
  // Esc together with a modifier does not close the window and goes on to QWidget like any other
  // key.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void EnergyWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// setItemText() changes only the label, so item data and the selected row survive a switch of
// language. The quantities' symbols and the trajectories' numbers are not translated and are not
// set again.
void EnergyWindow::retranslate() {
  setWindowTitle(core(front::kEnergiesTitle));
  m_barsOf->setItemText(0, core(front::kEnergiesTogether));
  for (int i = 1; i <= 5; ++i) {
    m_barsOf->setItemText(i, core(TrajectoryName(i)));
    m_trajectory[i]->setToolTip(core(TrajectoryName(i)));
  }
  m_first->setToolTip(core(front::kEnergiesFirst));
  m_second->setToolTip(core(front::kEnergiesSecond));
  m_windowLabel->setText(core(front::kEnergiesWindowLabel));
  m_window->setToolTip(core(front::kEnergiesWindow));
  m_window->setSpecialValueText(core(front::kEnergiesWholeRun));
  const char* buttons[] = {front::kEnergiesSaveBars, front::kEnergiesSaveGraph, front::kEnergiesSaveCsv,
                           front::kEnergiesCopyCsv};
  // The header keeps the buttons as plain QWidget; the cast holds because button() in the
  // constructor puts a QPushButton in each of the four places.
  for (int k = 0; k < 4; ++k) static_cast<QPushButton*>(m_buttons[k])->setText(core(buttons[k]));
  m_barsOf->setToolTip(core(front::kEnergiesBarsOf));
  m_graph->setAccessibleName(core(front::kEnergiesGraphLabel));
  m_bars->setAccessibleName(core(front::kEnergiesTitle));
  // The pictures contain translated words as well, so they are redrawn; during construction the
  // window is not visible and this does nothing.
  refresh();
}

}  // namespace kalvo
