#include "ui/study_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractTableModel>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include "chart/study_chart.h"
#include "core/number_display.h"
#include "io/safe_file.h"
#include "io/setup_panel.h"
#include "study/window_study.h"
#include "ui/dialog_folder.h"
#include "ui/language.h"
#include "ui/study_legend.h"
#include "ui_study_window.h"

namespace kalvo {

namespace {

// The chart as the window shows and saves it: titles and curve names in the
// window's language (the results and kalvo-batch keep them Russian).
ChartData shownChart(const StudyResults& results, Quantity q) {
  ChartData data = results.chart(q);
  auto translated = [](std::string& text) { text = translatedCoreText(QString::fromStdString(text)).toStdString(); };
  translated(data.xTitle);
  translated(data.yTitle);
  for (ChartCurve& c : data.curves) translated(c.name);
  return data;
}

constexpr int kChartPaceMs = 250;
// Finished experiments are taken over in batches, ten times a second: each takes
// the window's thread (rows, list, progress) from the main window's experiment.
constexpr int kRecordPaceMs = 100;
// The study's first proposal: travel times against the end point's abscissa,
// one curve per height of the end point.
constexpr int kFirstField = field::Xk.n, kSecondField = field::Yk.n;
constexpr const char* kFirstRange[] = {"3", "12", "1"};
constexpr const char* kSecondRange[] = {"-6", "0", "2"};
constexpr int kByCount = 1;  // the second item of "шаг" / "число точек"

QString qs(const std::string& s) { return QString::fromStdString(s); }

// "Xк = 3, Yк = -6": the swept values of a record.
QString valuesOf(const StudyResults& r, int64_t k) {
  QStringList parts;
  const auto& axes = r.layout().axes;
  for (size_t a = 0; a < axes.size(); ++a) {
    const StudyField* f = findStudyField(axes[a].field);
    parts << (f ? QString::fromUtf8(f->label) : QStringLiteral("Text%1").arg(axes[a].field)) + QStringLiteral(" = ") +
                 qs(r.records()[k].texts[a]);
  }
  return parts.join(QStringLiteral(", "));
}

QString joined(const std::vector<std::string>& messages) {
  QStringList parts;
  for (const auto& m : messages) parts << qs(m).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return parts.join(QStringLiteral(" | "));
}

}  // namespace

// The table beside the chart: the swept values, every measured column, the
// message; a gap shows empty, a travel time not measured "—" and the other values
// of a trajectory that did not arrive "не дошла". Numbers are shown with twelve
// significant digits at most; the copied text and the CSV file keep every digit.
class StudyTableModel : public QAbstractTableModel {
 public:
  explicit StudyTableModel(const StudyResults& r) : m_r(r) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(m_r.layout().axes.size() + m_r.layout().columns.size() + 1);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return section + 1;
    const auto& axes = m_r.layout().axes;
    if (section < int(axes.size())) {
      const StudyField* f = findStudyField(axes[section].field);
      return f ? translatedCoreText(qs(fieldTitle(*f))) : QStringLiteral("Text%1").arg(axes[section].field);
    }
    const size_t c = section - axes.size();
    if (c < m_r.layout().columns.size()) return translatedCoreText(qs(m_r.heading(c)));
    return QCoreApplication::translate("kalvo", "сообщение");
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const int64_t k = index.row();
    const auto& rec = m_r.records()[k];
    const size_t axes = m_r.layout().axes.size();
    if (size_t(index.column()) < axes) return qs(rec.texts[index.column()]);
    const size_t c = index.column() - axes;
    if (c >= m_r.layout().columns.size()) return joined(rec.messages);
    if (m_r.failed(k)) return QString();
    const MeasuredColumn& column = m_r.layout().columns[c];
    if (!m_r.arrived(k, column.trajectory))
      return column.quantity == Quantity::TravelTime ? qs(std::string(kNotMeasured))
                                                     : QCoreApplication::translate("kalvo", "не дошла");
    return qs(shownNumber(rec.cells[c], m_r.layout().format));
  }
  // The records appended to the results since the last call become rows.
  void grow() {
    const int rows = int(m_r.records().size());
    if (rows == m_rows) return;
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
  }

 private:
  const StudyResults& m_r;
  int m_rows = 0;
};

StudyWindow::StudyWindow(const Panel& mainPanel, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::StudyWindow>()), m_main(mainPanel) {
  m_ui->setupUi(this);
  scrollSettings();
  fillFieldChoices();
  showNoStudyYet();
  // Each value of "На рисунке" whole, however long its quantity's name.
  m_ui->shownQuantity->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
  m_ui->chartView->setRenderHint(QPainter::Antialiasing);
  m_ui->chartView->setChart(makeStudyChart(ChartData{}, numberLocaleOf(currentLanguage())));
  placeLegend();
  // Most of the room to the chart, so that its legend's names are whole; the
  // table scrolls.
  m_ui->resultsSplitter->setStretchFactor(0, 3);
  m_ui->resultsSplitter->setStretchFactor(1, 1);
  m_ui->resultsSplitter->setSizes({3000, 1000});
  for (QWidget* w : {m_ui->saveChartButton, m_ui->saveTableButton, m_ui->copyTableButton}) w->setEnabled(false);

  m_chartPace.setSingleShot(true);
  m_chartPace.setInterval(kChartPaceMs);
  connect(&m_chartPace, &QTimer::timeout, this, &StudyWindow::refreshChart);
  m_recordPace.setSingleShot(true);
  m_recordPace.setInterval(kRecordPaceMs);
  connect(&m_recordPace, &QTimer::timeout, this, &StudyWindow::takeRecords);
  connect(m_ui->startButton, &QPushButton::clicked, this, &StudyWindow::start);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &StudyWindow::cancel);
  connect(m_ui->saveChartButton, &QPushButton::clicked, this, &StudyWindow::saveChart);
  connect(m_ui->saveTableButton, &QPushButton::clicked, this, &StudyWindow::saveTable);
  connect(m_ui->copyTableButton, &QPushButton::clicked, this, &StudyWindow::copyTable);
  connect(m_ui->shownQuantity, &QComboBox::currentIndexChanged, this, &StudyWindow::refreshChart);
  connect(&m_runner, &StudyRunner::recordsReady, this, [this] {
    if (!m_recordPace.isActive()) m_recordPace.start();
  });
  connect(&m_runner, &StudyRunner::finished, this, &StudyWindow::finish);
}

StudyWindow::~StudyWindow() = default;

void StudyWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// The form's texts and the lists filled here anew; what the user typed, the
// choices and the results stay.
void StudyWindow::retranslate() {
  std::vector<std::pair<QLineEdit*, QString>> typed;
  for (QLineEdit* edit : findChildren<QLineEdit*>()) typed.emplace_back(edit, edit->text());
  const QString progress = m_ui->progressLabel->text();
  m_ui->retranslateUi(this);
  for (auto& [edit, text] : typed)
    if (edit->text() != text) edit->setText(text);
  m_ui->progressLabel->setText(progress);
  if (!m_results) showNoStudyYet();
  for (QComboBox* field : {m_ui->field1, m_ui->field2}) {
    int k = 0;
    for (const StudyField& f : studyFields()) field->setItemText(k++, translatedCoreText(QString::fromUtf8(f.label)));
  }
  for (QComboBox* spacing : {m_ui->spacing1, m_ui->spacing2}) {
    spacing->setItemText(0, QCoreApplication::translate("kalvo", "шаг"));
    spacing->setItemText(1, QCoreApplication::translate("kalvo", "число точек"));
  }
  if (m_results) {
    const int shown = m_ui->shownQuantity->currentIndex();
    fillShownQuantities();
    m_ui->shownQuantity->setCurrentIndex(shown);
    refreshChart();
  } else {
    // The empty chart's axes in the new language's numbers too.
    QChart* old = m_ui->chartView->chart();
    m_ui->chartView->setChart(makeStudyChart(ChartData{}, numberLocaleOf(currentLanguage())));
    delete old;
  }
  fitSettingsWidth();  // the column's texts in the new language
}

void StudyWindow::fillFieldChoices() {
  QComboBox* fields[] = {m_ui->field1, m_ui->field2};
  QComboBox* spacing[] = {m_ui->spacing1, m_ui->spacing2};
  for (int n = 0; n < 2; ++n) {
    for (const StudyField& f : studyFields())
      fields[n]->addItem(translatedCoreText(QString::fromUtf8(f.label)), f.field.n);
    spacing[n]->addItems(
        {QCoreApplication::translate("kalvo", "шаг"), QCoreApplication::translate("kalvo", "число точек")});
  }
  m_ui->field1->setCurrentIndex(m_ui->field1->findData(kFirstField));
  m_ui->field2->setCurrentIndex(m_ui->field2->findData(kSecondField));
  m_ui->from1->setText(kFirstRange[0]);
  m_ui->to1->setText(kFirstRange[1]);
  m_ui->spacingValue1->setText(kFirstRange[2]);
  m_ui->from2->setText(kSecondRange[0]);
  m_ui->to2->setText(kSecondRange[1]);
  m_ui->spacingValue2->setText(kSecondRange[2]);
}

// The values of one swept field from its from / to / step (or count) texts, read
// as the main window reads numbers, by the rule of every study (kalvo-batch
// --sweep and the page's too).
std::optional<Sweep> StudyWindow::readAxis(int n, QString& why) const {
  const NumberFormat fmt = m_main.numberFormat();
  QComboBox* field = n == 1 ? m_ui->field1 : m_ui->field2;
  QLineEdit* edits[] = {n == 1 ? m_ui->from1 : m_ui->from2, n == 1 ? m_ui->to1 : m_ui->to2,
                        n == 1 ? m_ui->spacingValue1 : m_ui->spacingValue2};
  const bool byCount = (n == 1 ? m_ui->spacing1 : m_ui->spacing2)->currentIndex() == kByCount;
  const AxisTexts texts{field->currentData().toInt(), edits[0]->text().toStdString(), edits[1]->text().toStdString(),
                        edits[2]->text().toStdString(), byCount ? AxisTexts::Points : AxisTexts::Step};
  auto built = buildAxis(texts, fmt, fmt, kMaxPoints);
  if (auto* axis = std::get_if<Sweep>(&built)) return *axis;
  const AxisRefusal& refusal = std::get<AxisRefusal>(built);
  why = translatedMessage(axisMessage(refusal, texts.field));
  if (refusal.reason == AxisRefusal::NotANumber) edits[std::min(refusal.box, 2)]->setFocus();
  return std::nullopt;
}

void StudyWindow::start() {
  if (running()) return;
  QString why;
  std::vector<Sweep> axes;
  for (int n = 1; n <= (m_ui->param2Box->isChecked() ? 2 : 1); ++n) {
    auto axis = readAxis(n, why);
    if (!axis) return showMessage(why);
    axes.push_back(*axis);
  }
  if (axes.size() == 2 && axes[0].field == axes[1].field)
    return showMessage(QCoreApplication::translate("kalvo", "Второй параметр должен быть другим полем, чем первый."));
  if (axes.size() == 2 && axes[0].count * axes[1].count > kMaxPoints)
    return showMessage(
        QCoreApplication::translate("kalvo", "Больше %1 опытов: такое исследование проведите с kalvo-batch.")
            .arg(kMaxPoints));

  std::vector<Quantity> quantities;
  const std::pair<QCheckBox*, Quantity> boxes[] = {
      {m_ui->quantityTravelTime, Quantity::TravelTime},
      {m_ui->quantityMomentumV, Quantity::MomentumV},
      {m_ui->quantityKineticMinusPotential, Quantity::KineticMinusPotential},
      {m_ui->quantityKinetic, Quantity::Kinetic},
      {m_ui->quantityKineticPlusPotential, Quantity::KineticPlusPotential}};
  for (const auto& [box, q] : boxes)
    if (box->isChecked()) quantities.push_back(q);
  if (quantities.empty()) return showMessage(QCoreApplication::translate("kalvo", "Выберите хотя бы одну величину."));

  WindowStudy study;
  study.layout = windowStudyLayout(std::move(axes), quantities, m_main);
  if (study.layout.columns.empty())
    return showMessage(QCoreApplication::translate("kalvo", "В главном окне не выбрана ни одна траектория."));
  // The set-up as it is now, but for the swept fields, which the engine types in.
  SetupFile base = captureSetup(m_main);
  for (const Sweep& s : study.layout.axes) base.texts.erase(s.field);
  study.setUp = [base](Panel& p) { applySetup(base, p); };
  study.steps.untilArrived = m_ui->untilArrived->isChecked();
  study.steps.limit = m_ui->stepLimit->value();

  // The chart and the table show only the quantities chosen; the travel times
  // are always measured, for they tell a gap.
  m_results = std::make_unique<StudyResults>(study.layout);
  m_table = std::make_unique<StudyTableModel>(*m_results);
  m_ui->resultsTable->setModel(m_table.get());
  for (size_t c = 0; c < study.layout.columns.size(); ++c) {
    const bool shown =
        study.layout.columns[c].quantity != Quantity::TravelTime || m_ui->quantityTravelTime->isChecked();
    m_ui->resultsTable->setColumnHidden(int(study.layout.axes.size() + c), !shown);
  }
  m_ui->failuresList->clear();
  fillShownQuantities();
  m_ui->progressBar->setFormat(QCoreApplication::translate("StudyWindow", "%v из %m"));
  m_clock.start();
  setRunning(true);
  showProgress();
  refreshChart();
  // Every core, as kalvo-batch takes them; the workers' lower priority lets the
  // window's thread, whose 1 ms timer steps the main window's own experiment
  // meanwhile, take a core back as soon as it wakes.
  m_runner.start(study);
}

void StudyWindow::fillShownQuantities() {
  QSignalBlocker block(m_ui->shownQuantity);
  m_ui->shownQuantity->clear();
  for (Quantity q : m_results->quantities()) {
    if (q == Quantity::TravelTime && !m_ui->quantityTravelTime->isChecked()) continue;
    m_ui->shownQuantity->addItem(
        translatedCoreText(qs(std::string(quantityName(q)) + ", " + quantityUnit(q, m_results->layout().basis))),
        static_cast<int>(q));
  }
}

void StudyWindow::cancel() { m_runner.cancel(); }

void StudyWindow::setRunning(bool on) {
  m_ui->startButton->setEnabled(!on);
  m_ui->cancelButton->setEnabled(on);
  for (QWidget* w : {static_cast<QWidget*>(m_ui->param1Box), static_cast<QWidget*>(m_ui->param2Box),
                     static_cast<QWidget*>(m_ui->quantitiesBox), static_cast<QWidget*>(m_ui->stepsBox)})
    w->setEnabled(!on);
  for (QWidget* w : {m_ui->saveChartButton, m_ui->saveTableButton, m_ui->copyTableButton})
    w->setEnabled(!on && m_results && !m_results->records().empty());
}

void StudyWindow::takeRecords() {
  if (!m_results) return;
  for (auto& r : m_runner.takeRecords()) {
    m_results->append(std::move(r));
    const int64_t k = int64_t(m_results->records().size()) - 1;
    if (m_results->failed(k))
      m_ui->failuresList->addItem(valuesOf(*m_results, k) + QStringLiteral(": ") +
                                  joined(m_results->records()[k].messages));
  }
  // The columns take the width of the first rows' texts; measuring all rows at
  // every new batch would cost the window's thread more the longer the study.
  const bool first = m_table->rowCount({}) == 0;
  m_table->grow();
  if (first) m_ui->resultsTable->resizeColumnsToContents();
  showProgress();
  if (!m_chartPace.isActive()) m_chartPace.start();
}

void StudyWindow::finish(bool cancelled, const QString& error) {
  m_recordPace.stop();
  takeRecords();
  m_chartPace.stop();
  refreshChart();
  setRunning(false);
  const int64_t done = int64_t(m_results->records().size());
  const double seconds = static_cast<double>(m_clock.elapsed()) / 1000.0;
  QString line = cancelled ? QCoreApplication::translate("kalvo", "Отменено: готово %1 из %2 опытов за %3 с.")
                           : QCoreApplication::translate("kalvo", "Готово: %1 из %2 опытов за %3 с.");
  line = line.arg(done).arg(m_results->total()).arg(numberLocaleOf(currentLanguage()).toString(seconds, 'f', 1));
  if (!error.isEmpty()) line += QCoreApplication::translate("kalvo", " Исследование прервано ошибкой: ") + error;
  m_ui->progressLabel->setText(line);
  emit studyEnded();
}

void StudyWindow::showProgress() {
  const int64_t done = int64_t(m_results->records().size()), total = m_results->total();
  m_ui->progressBar->setMaximum(int(total));
  m_ui->progressBar->setValue(int(done));
  const double elapsed = static_cast<double>(m_clock.elapsed()) / 1000.0;
  QString line = QCoreApplication::translate("kalvo", "%1 из %2 опытов, прошло %3 с")
                     .arg(done)
                     .arg(total)
                     .arg(numberLocaleOf(currentLanguage()).toString(elapsed, 'f', 1));
  if (done > 0 && done < total)
    line += QCoreApplication::translate("kalvo", ", осталось около %1 с")
                .arg(numberLocaleOf(currentLanguage()).toString(elapsed / double(done) * double(total - done), 'f', 1));
  m_ui->progressLabel->setText(line);
}

// The chart is drawn anew as the results grow. Drawing it takes the window's
// thread away from the main window's experiment, so a large chart is redrawn
// less often: at most a twentieth of the time goes to it.
void StudyWindow::refreshChart() {
  if (!m_results) return;
  QElapsedTimer clock;
  clock.start();
  const QVariant q = m_ui->shownQuantity->currentData();
  ChartData chart = q.isValid() ? shownChart(*m_results, static_cast<Quantity>(q.toInt())) : ChartData{};
  QChart* old = m_ui->chartView->chart();
  m_ui->chartView->setChart(makeStudyChart(chart, numberLocaleOf(currentLanguage())));
  m_legend->showLegendOf(m_ui->chartView->chart());
  delete old;
  m_ui->chartView->repaint();
  m_chartPace.setInterval(std::max<int>(kChartPaceMs, int(20 * clock.elapsed())));
}

// The legend in a list of its own beside the chart, in the chart's place in
// the splitter; the chart's own legend is hidden (a saved picture keeps it).
void StudyWindow::placeLegend() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("chartBox"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  const int at = m_ui->resultsSplitter->indexOf(m_ui->chartView);
  m_legend = new StudyLegend(box);
  row->addWidget(m_ui->chartView, 1);
  row->addWidget(m_legend);
  m_ui->resultsSplitter->insertWidget(at, box);
  m_legend->showLegendOf(m_ui->chartView->chart());
}

// The settings column scrolls on a low screen (both parameters, the quantities
// and the steps are taller than 768 pixels less the title bar), so that the
// window's least height is the chart's and the table's, not the column's.
void StudyWindow::scrollSettings() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("settingsScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  delete m_ui->studyLayout->replaceWidget(m_ui->settingsPanel, scroll);
  scroll->setWidget(m_ui->settingsPanel);
  fitSettingsWidth();
}

// As wide as the column's texts ask, with room for the scroll bar beside them.
void StudyWindow::fitSettingsWidth() {
  auto* scroll = findChild<QScrollArea*>(QStringLiteral("settingsScroll"));
  if (!scroll) return;
  const int width = m_ui->settingsPanel->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
  scroll->setMinimumWidth(width);
  scroll->setMaximumWidth(
      std::max(width, m_ui->settingsPanel->maximumWidth() + scroll->verticalScrollBar()->sizeHint().width()));
}

// Before the first study the bar says nothing has been counted yet.
void StudyWindow::showNoStudyYet() {
  m_ui->progressBar->setValue(0);
  m_ui->progressBar->setFormat(QStringLiteral("—"));
}

QSize StudyWindow::sizeOnScreen(QSize room, QSize form) {
  constexpr QSize kFrame(16, 48);  // room for the window manager's frame and title
  return (room * 4 / 5).expandedTo(form).boundedTo(room - kFrame);
}

// Resizable, and never larger than the screen it opens on: four fifths of a
// large screen (1536 × 864 of 1920 × 1080), at least its form's size where
// the screen has that room, and at 1024 × 768 the whole screen.
void StudyWindow::fitScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  resize(sizeOnScreen(room.size(), size()));
  move(room.topLeft() + QPoint(std::max(0, (room.width() - frameGeometry().width()) / 2),
                               std::max(0, (room.height() - frameGeometry().height()) / 2)));
}

QString StudyWindow::tableText() const { return m_results ? qs(m_results->tabText()) : QString(); }

std::optional<QString> StudyWindow::saveChartTo(const QString& file) const {
  const QVariant q = m_ui->shownQuantity->currentData();
  if (!m_results || !q.isValid()) return QCoreApplication::translate("kalvo", "Рисунка ещё нет.");
  return kalvo::saveChart(shownChart(*m_results, static_cast<Quantity>(q.toInt())), numberLocaleOf(currentLanguage()),
                          m_ui->chartView->size().expandedTo(kStudyPictureLayout), file,
                          std::max(kStudyPictureWidth, int(std::ceil(m_ui->chartView->width() * devicePixelRatioF()))));
}

std::optional<QString> StudyWindow::saveTableTo(const QString& file) const {
  const QString failed = QCoreApplication::translate("kalvo", "Не удалось сохранить таблицу в файл ") + file;
  if (!m_results) return failed;
  if (!saveFile(QFile::encodeName(file).toStdString(), m_results->csvText())) return failed;
  return std::nullopt;
}

void StudyWindow::saveChart() {
  QString filter;
  QString file = QFileDialog::getSaveFileName(
      this, QCoreApplication::translate("kalvo", "Сохранить рисунок"),
      QDir(DialogFolder()).filePath(QCoreApplication::translate("kalvo", "исследование.png")),
      QCoreApplication::translate("kalvo", "Рисунок PNG (*.png);;Рисунок SVG (*.svg)"), &filter);
  if (file.isEmpty()) return;
  if (!isChartFileName(file))
    file += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
  RememberDialogFolder(file);
  if (auto why = saveChartTo(file)) showMessage(*why);
}

void StudyWindow::saveTable() {
  QString file = QFileDialog::getSaveFileName(
      this, QCoreApplication::translate("kalvo", "Сохранить таблицу"),
      QDir(DialogFolder()).filePath(QCoreApplication::translate("kalvo", "исследование.csv")),
      QCoreApplication::translate("kalvo", "Таблица CSV (*.csv)"));
  if (file.isEmpty()) return;
  RememberDialogFolder(file);
  if (auto why = saveTableTo(file)) showMessage(*why);
}

void StudyWindow::copyTable() { QGuiApplication::clipboard()->setText(tableText()); }

void StudyWindow::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"), text, QMessageBox::Ok, this);
  box.exec();
}

// A study ends with its window: what runs is cancelled, the workers are waited for.
void StudyWindow::closeEvent(QCloseEvent* event) {
  m_runner.cancel();
  QWidget::closeEvent(event);
}

}  // namespace kalvo
