#include "ui/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <exception>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "session/front_texts.h"
#include "core/control_names.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "session/layout_rules.h"
#include "session/readable_fields.h"
#include "ui/about_window.h"
#include "ui/end_angle_hint.h"
#include "ui/language.h"
#include "ui/live_fields.h"
#include "ui/reader_names.h"
#include "ui/shown_numbers.h"
#include "ui/number_field.h"
#include "ui/experiment_files.h"
#include "ui/setup_description.h"
#include "ui/lesson_view.h"
#include "session/lesson_view.h"
#include "ui/picture_widget.h"
#include "ui/window_settings.h"
#include "ui_main_window.h"

namespace kalvo {

namespace {

constexpr int kTableRows = 5;
constexpr int kTravelTimeField = field::T1.n;     // T1..T5
constexpr int kIndicatorField = field::IndmV1.n;  // IndmV1.. in four columns of five
constexpr const char* kTableHeads[] = {"HeadmV", "HeadTmU", "HeadT", "HeadTpU"};

// Timer1 ticks every millisecond. Linux lets a sleeping thread wake up to 50 µs
// late by default, and at this interval the lost time adds up to a tenth of the
// ticks; the user-interface thread asks to be woken on time instead.
void wakeOnTime() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

// The fields the program writes and never reads: the read-outs under the
// trajectory view (but "Y", the next start's end angle, and the inputs X40 and
// Dfi among them), the model time, the travel times and the indicators. The
// guide values R2, K3 and R4 are inputs too.
bool isReadOut(int n) {
  for (TextField input : {field::fiK2, field::Dfi, field::R2, field::K3, field::R4})
    if (n == input.n) return false;
  return fieldShown(n) != FieldShown::AsWritten;
}

// A clear frame around the field or button that has the keyboard's focus; the
// form looks as before wherever the focus is not.
constexpr const char* kFocusFrame =
    "QLineEdit:focus { border: 2px solid #1a5fb4; border-radius: 2px; padding: 0px; }"
    "QPushButton:focus { border: 2px solid #1a5fb4; border-radius: 3px; background: palette(button); }";

}  // namespace

MainWindow::MainWindow(QWidget* parent, Tempo::Clock clock)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindow>()), m_session(std::move(clock)) {
  m_ui->setupUi(this);
  m_timer1.setParent(this);  // found by name like the controls; still destroyed as a member
  m_timer1.setObjectName(QStringLiteral("Timer1"));
  m_timer1.setInterval(1);
  m_timer1.setTimerType(Qt::PreciseTimer);
  wakeOnTime();
  m_panel = std::make_unique<QtPanel>(
      this, &m_timer1,
      QtPanel::WindowActions{[this] { openAbout(); }, [this] { requestClose(); }, [this] { m_session.runStarted(); },
                             [this] { m_session.readoutsWritten(); }});
  m_session.attach(*m_panel, m_panel->runDrawing1(), m_panel->runDrawing2());
  // The operations handle their own faults; this only keeps the window alive
  // should one escape.
  m_session.onUnexpected = [this](const std::exception& e) {
    QMessageBox box(
        QMessageBox::NoIcon, QStringLiteral("Kalvo"),
        QCoreApplication::translate("kalvo", "Непредвиденная ошибка программы: ") + QString::fromUtf8(e.what()),
        QMessageBox::Ok, this);
    box.exec();
  };
  setUpPictures();

  for (int n = 1; n <= kButtonCount; ++n)
    connect(m_panel->button(n), &QPushButton::clicked, this, [this, n] { onButton(n); });
  connect(&m_timer1, &QTimer::timeout, this, &MainWindow::onTick);
  connect(m_ui->Tempo, &QComboBox::currentIndexChanged, this,
          [this](int index) { m_session.setPace(static_cast<Tempo::Pace>(index)); });
  m_session.setPace(static_cast<Tempo::Pace>(m_ui->Tempo->currentIndex()));
  setUpTableMenu();
  showFieldMeanings();
  setUpFieldRules();
  setUpFiles();
  m_ui->studyButton->setEnabled(true);
  connect(m_ui->studyButton, &QPushButton::clicked, this, &MainWindow::openStudy);

  for (QWidget* w : {m_ui->picture1Box, m_ui->oscillogramBox, m_ui->variantColumn, static_cast<QWidget*>(m_ui->Frame1)})
    w->installEventFilter(this);
  for (const auto& pair : kVariantPairs) m_panel->checkBox(pair.guide)->installEventFilter(this);

  LoadWindow(model(), *m_panel);
  m_panel->flushTexts();

  // On a screen smaller than the controls need the window scrolls instead of
  // cutting them off. The right column gets its width from the room the scroll
  // area shows (fitPictureColumn), never more, so it never forces scrolling.
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("formScroll"));
  m_scroll->setAccessibleName(QStringLiteral("Kalvo1"));  // the form, as a screen reader names it
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setWidget(takeCentralWidget());
  setCentralWidget(m_scroll);
  m_scroll->viewport()->installEventFilter(this);
  m_scroll->widget()->installEventFilter(this);
  m_scroll->widget()->setStyleSheet(QString::fromLatin1(kFocusFrame));
  setUpFormZoom();
  setWindowState(Qt::WindowMaximized);
  setUpRaceView();
  setUpLanguageChoice();
  new ReaderNames(*this);  // what a screen reader says of the controls and the pictures
  setUpLessonView();
  connect(m_ui->newSetupButton, &QPushButton::clicked, this, [this] {
    runOperation([this] { newSetup(); });
    afterOperation(0);
  });
}

MainWindow::~MainWindow() {
  m_timer1.stop();
  // The fields lose their focus as the window's widgets go, after the panel
  // their edits report to: no edit may end then.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->blockSignals(true);
  delete m_about.data();
}

// One operation at a time. A message box or the light prompt runs a nested event
// loop; a tick or a click arriving there is held back (dropped, not queued), so an
// operation always runs to its end before the next one starts.
template <class Operation>
void MainWindow::runOperation(Operation&& op) {
  if (m_session.busy()) return;
  m_panel->forgetBadField();
  m_session.operate(op);
  // While stepping runs the read-outs follow at the panel's pace; a click shows
  // its result at once.
  if (!m_panel->timerOn()) m_panel->flushTexts();
  // After its message the field that did not convert is ready to be typed over.
  if (int bad = m_panel->badField()) {
    QLineEdit* edit = m_panel->field(bad);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
  if (m_closePending) {
    m_closePending = false;
    close();
  }
}

void MainWindow::onButton(int n) {
  runOperation([this, n] { ClickButton(model(), *m_panel, Command{n}); });
  m_session.afterClick(Command{n});
  afterOperation(n);
}

// Steps follow the pace until the pause at the arrival, once a run.
void MainWindow::onTick() {
  runOperation([this] { m_session.stepAtPace(); });
  if (m_session.afterTick()) pauseAtArrival();
  showBodies();
  if (m_energy) m_energy->refresh();
  m_lesson->afterTick();
}

// How the fields show their numbers, the end angle behind the read-out "Y",
// and the fields a run reads at every step.
void MainWindow::setUpFieldRules() {
  showReadableNumbers(*m_panel);
  for (TextField f : {field::m1, field::ExpM})
    connect(m_panel->field(f), &QLineEdit::textChanged, this, &MainWindow::showMassMeaning);
  // Tab goes from input to input: the read-outs, which the program writes and
  // never reads, take the focus only from a click, to select and copy them.
  for (int n : kTextFields)
    if (isReadOut(n)) m_panel->field(n)->setFocusPolicy(Qt::ClickFocus);
  new EndAngleHint(*m_panel);
  new LiveFields(
      *m_panel, [this] { return m_session.busy(); }, [this](std::function<void()> op) { runOperation(op); },
      [this](int field, double before, double after) { m_session.rescale(TextField{field}, before, after); });
}

void MainWindow::openAbout() {
  if (m_about) {
    // Also out of the task bar when it was minimised.
    m_about->setWindowState(m_about->windowState() & ~Qt::WindowMinimized);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
    return;
  }
  // A window of its own, without a parent: it stays open when the main window
  // closes, and the program ends when the last of them is closed.
  m_about = new AboutWindow();
  m_about->setAttribute(Qt::WA_DeleteOnClose);
  placeAbout();
  m_about->show();
}

// Beside the parameter block, over the pictures: the user can read the manual
// and still type the parameters it explains.
void MainWindow::placeAbout() {
  QWidget* form = m_scroll->widget();
  const QPoint params = form->mapToGlobal(m_ui->paramGrid->geometry().topRight());
  const QRect screen = this->screen()->availableGeometry();
  const int left = std::max(screen.left(), params.x() + 12);
  const int top = std::max(screen.top(), m_ui->Picture1->mapToGlobal(QPoint()).y());
  constexpr int kTitleBar = 32;  // room for the window manager's frame
  const QSize size = m_about->size().boundedTo(QSize(screen.right() - left, screen.bottom() - top - kTitleBar));
  m_about->resize(size.expandedTo(m_about->minimumSizeHint()));
  m_about->move(left, top);
}

// The study window belongs to the main window (it reads the main window's
// set-up when a study begins) and closes with it; while open, the button brings
// it forward.
void MainWindow::openStudy() {
  if (!m_study) {
    m_study = new StudyWindow(*m_panel, this);
    m_study->fitScreen();
  }
  m_study->show();
  m_study->raise();
  m_study->activateWindow();
}

void MainWindow::requestClose() {
  if (m_session.busy())
    m_closePending = true;  // closed when the operation that asked has ended
  else
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_session.busy()) {
    m_closePending = true;
    event->ignore();
    return;
  }
  m_timer1.stop();                // a closed window makes no more steps
  if (m_study) m_study->close();  // a study works on this window's set-up
  // The program ends with its main window: the manual goes with it.
  if (m_about) m_about->close();
  saveWindowGeometry(*this);
  QMainWindow::closeEvent(event);
}

// Both pictures on the white of a field, each in a thin frame, so the empty
// trajectory view is seen before the first start.
void MainWindow::setUpPictures() {
  for (PictureWidget* p : {&picture1(), &picture2()}) {
    p->setBackground(palette().color(QPalette::Base));
    auto* frame = new QFrame(p->parentWidget());
    frame->setObjectName(p->objectName() + QStringLiteral("Frame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    frame->setForegroundRole(QPalette::Mid);
    frame->lower();
    m_pictureFrames.push_back(frame);
  }
}

void MainWindow::frameAround(int index, const QRect& picture) {
  m_pictureFrames[index]->setGeometry(picture.adjusted(-1, -1, 1, 1));
}

// ---- results table: copying as tab-separated text ----

QString MainWindow::tableText() const {
  QStringList lines;
  QStringList head = {QString(), QString()};
  for (const char* name : kTableHeads) head << findChild<QLabel*>(QLatin1String(name))->text();
  lines << head.join('\t');
  for (int r = 0; r < kTableRows; ++r) {
    QStringList cells = {findChild<QLabel*>(QStringLiteral("LabelT%1").arg(r + 1))->text(),
                         m_panel->field(kTravelTimeField + r)->text()};
    for (int c = 0; c < 4; ++c) cells << m_panel->field(kIndicatorField + 5 * c + r)->text();
    lines << cells.join('\t');
  }
  return lines.join('\n') + '\n';
}

void MainWindow::setUpTableMenu() {
  QList<QWidget*> sources = {m_ui->resultsTable};
  for (int r = 0; r < kTableRows; ++r) {
    sources << m_panel->field(kTravelTimeField + r);
    sources << findChild<QLabel*>(QStringLiteral("LabelT%1").arg(r + 1));
    for (int c = 0; c < 4; ++c) sources << m_panel->field(kIndicatorField + 5 * c + r);
  }
  for (const char* name : kTableHeads) sources << findChild<QLabel*>(QLatin1String(name));
  for (QWidget* w : sources) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& pos) { showTableMenu(w, pos); });
  }
}

void MainWindow::showTableMenu(QWidget* source, const QPoint& pos) {
  std::unique_ptr<QMenu> menu;
  if (auto* edit = qobject_cast<QLineEdit*>(source)) {
    menu.reset(edit->createStandardContextMenu());
    menu->addSeparator();
  } else {
    menu = std::make_unique<QMenu>();
  }
  QAction* copy = menu->addAction(QCoreApplication::translate("kalvo", "Копировать таблицу"));
  connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(tableText()); });
  menu->exec(source->mapToGlobal(pos));
}

// ---- set-up files, examples, the run's data ----

namespace {

QString energiesActionText() {
  return translatedCoreText(QString::fromUtf8(front::kEnergiesMenu)) + QStringLiteral("\tCtrl+E");
}

}  // namespace

void MainWindow::setUpFiles() {
  m_files =
      new ExperimentFiles(this, *m_panel, model(), m_session.trace(), findChild<QComboBox*>(QStringLiteral("Tempo")));
  struct Wiring {
    const char* button;
    void (ExperimentFiles::*action)();
    QKeySequence::StandardKey key;
  };
  const Wiring wiring[] = {{"openSetupButton", &ExperimentFiles::askAndOpen, QKeySequence::Open},
                           {"saveSetupButton", &ExperimentFiles::askAndSave, QKeySequence::Save},
                           {"examplesButton", &ExperimentFiles::chooseExample, QKeySequence::UnknownKey},
                           {"newSetupButton", nullptr, QKeySequence::New}};
  for (const auto& w : wiring) {
    auto* button = findChild<QPushButton*>(QLatin1String(w.button));
    if (!button) throw MissingControls(std::string("Kalvo: the window lacks the control ") + w.button);
    button->setEnabled(true);
    if (w.key != QKeySequence::UnknownKey) button->setShortcut(QKeySequence(w.key));
    if (w.action) connect(button, &QPushButton::clicked, m_files, w.action);
  }
  m_saveDataAction = picture2().addMenuAction(translatedCoreText(QString::fromUtf8(front::kSaveData)));
  for (int k = 0; k < 2; ++k) {
    m_energyActions[k] = (k == 0 ? picture1() : picture2()).addMenuAction(energiesActionText());
    connect(m_energyActions[k], &QAction::triggered, this, &MainWindow::openEnergies);
  }
  auto* energies = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
  connect(energies, &QShortcut::activated, this, &MainWindow::openEnergies);
  connect(m_saveDataAction, &QAction::triggered, m_files, &ExperimentFiles::askAndSaveData);
  addSetupDescription(*this, *m_files);
  // A set-up file dropped anywhere on the window opens; the fields would take it
  // as text otherwise.
  setAcceptDrops(true);
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

// Files dropped on the window: a set-up opens; anything else is not typed into
// a field as its address but answered with one message. Dragged text still goes
// into the fields.
bool MainWindow::takeSetupDrop(QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  if (!drag->mimeData() || !drag->mimeData()->hasUrls()) return false;
  drag->acceptProposedAction();
  if (type != QEvent::Drop) return true;
  if (auto file = ExperimentFiles::setupFileIn(drag->mimeData()))
    m_files->openSetup(*file);
  else
    m_files->refuseDrop();
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!takeSetupDrop(event)) QMainWindow::dragEnterEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!takeSetupDrop(event)) QMainWindow::dropEvent(event);
}

// ---- arrangement of the pictures ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (takeSetupDrop(event)) return true;
  const auto type = event->type();
  // The least width of the left part changes with fonts and texts; the column
  // beside it follows.
  if (watched == m_scroll->widget() && type == QEvent::LayoutRequest) fitPictureColumn();
  if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) {
    if (watched == m_scroll->viewport())
      fitPictureColumn();
    else if (watched == m_ui->picture1Box)
      placePicture1();
    else if (watched == m_ui->oscillogramBox)
      placeOscillogram();
    else
      placeVariantChecks();
  }
  return QMainWindow::eventFilter(watched, event);
}

// The right column is as wide as the trajectory view is high: the height left
// over by the read-outs, Frame2 and the rows under it, unless the left part would
// then lose its room. Both are measured on the visible part of the scroll area.
void MainWindow::fitPictureColumn() {
  QWidget* central = m_scroll->viewport();
  const QMargins outer = m_ui->mainLayout->contentsMargins();
  const int gap = m_ui->rightLayout->spacing();
  const int fixed = m_ui->readoutBlock->sizeHint().height() + m_ui->Frame2->sizeHint().height() +
                    m_ui->bottomRow->sizeHint().height() + 3 * gap;
  const int byHeight = central->height() - outer.top() - outer.bottom() - fixed;
  const int byWidth = central->width() - outer.left() - outer.right() - m_ui->mainLayout->spacing() -
                      m_ui->leftLayout->minimumSize().width();
  const int side = std::max(m_ui->rightPanel->minimumSizeHint().width(), std::min(byHeight, byWidth));
  if (m_ui->rightPanel->width() != side || m_ui->rightPanel->minimumWidth() != side)
    m_ui->rightPanel->setFixedWidth(side);
  // Where even the least side does not fit, the form grows and scrolls.
  if (m_ui->picture1Box->minimumHeight() != side) m_ui->picture1Box->setMinimumHeight(side);
}

void MainWindow::placePicture1() {
  const QSize box = m_ui->picture1Box->size();
  const int side = std::max(1, std::min(box.width(), box.height()) - 2);
  const QRect area((box.width() - side) / 2, 1, side, side);
  m_ui->Picture1->setGeometry(area);
  frameAround(0, area);
}

// Picture2 fills its box but for a margin that holds the axis labels, as the
// session's rule places them.
void MainWindow::placeOscillogram() {
  QWidget* box = m_ui->oscillogramBox;
  const OscillogramLayout layout = kalvo::placeOscillogram(box->width(), box->height(), [&](std::string_view name) {
    const QSize hint =
        box->findChild<QLabel*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))->sizeHint();
    return Size{static_cast<double>(hint.width()), static_cast<double>(hint.height())};
  });
  auto rect = [](const LayoutBox& b) {
    return QRect(static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.width),
                 static_cast<int>(b.height));
  };
  m_ui->Picture2->setGeometry(rect(layout.picture));
  frameAround(1, rect(layout.picture));
  for (const PlacedLabel& l : layout.labels)
    box->findChild<QLabel*>(QString::fromStdString(l.name))->setGeometry(rect(l.box));
}

void MainWindow::placeVariantChecks() {
  QWidget* column = m_ui->variantColumn;
  for (const auto& pair : kVariantPairs) {
    QCheckBox* guide = m_panel->checkBox(pair.guide);
    QCheckBox* variant = m_panel->checkBox(pair.variant);
    const int y = guide->mapTo(this, QPoint(0, 0)).y() - column->mapTo(this, QPoint(0, 0)).y();
    const QSize hint = variant->sizeHint();
    variant->setGeometry(0, y + (guide->height() - hint.height()) / 2, hint.width(), hint.height());
  }
}

// "Язык / Language": the window's texts change at once, the choice is kept for
// the next start. Each language is named in itself, never translated.
void MainWindow::setUpLanguageChoice() {
  QComboBox* choice = m_ui->languageChoice;
  choice->setCurrentIndex(currentLanguage() == Language::English ? 1 : 0);
  connect(choice, &QComboBox::currentIndexChanged, this, [this](int index) {
    const Language language = index == 1 ? Language::English : Language::Russian;
    setLanguage(language);
    rememberLanguage(language);
    // The numbers follow: the point in English, the comma in Russian.
    setNumberLocale(language);
    m_panel->setNumberFormat(numberFormatOf(language));
    showReadableNumbers(*m_panel);
  });
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && m_panel) retranslate();
  QMainWindow::changeEvent(event);
}

// The form's texts anew. What the form would put back is the user's: the
// fields' contents, the title with the set-up's name, the light run's labels.
void MainWindow::retranslate() {
  const QString title = windowTitle();
  std::vector<std::pair<QLineEdit*, QString>> typed;
  for (QLineEdit* edit : findChildren<QLineEdit*>()) typed.emplace_back(edit, edit->text());
  for (QLabel* label : findChildren<QLabel*>()) label->setProperty("mechanicsText", QVariant());
  m_ui->retranslateUi(this);
  for (auto& [edit, text] : typed)
    if (edit->text() != text) edit->setText(text);
  setWindowTitle(title);
  setUpControlTips();
  showFieldMeanings();
  showLightLabels(m_session.lightLabels());
  if (m_saveDataAction) m_saveDataAction->setText(translatedCoreText(QString::fromUtf8(front::kSaveData)));
  for (QAction* a : m_energyActions)
    if (a) a->setText(energiesActionText());
  if (m_lesson) retranslateLessonButton();
  picture1().update();
  picture2().update();
}

// Every field says in its tooltip what it holds, in the window's language.
void MainWindow::showFieldMeanings() {
  for (const auto& c : controlTable())
    if (c.ref.kind == ControlRef::Text)
      static_cast<NumberField*>(m_panel->field(c.ref.n))->setMeaning(translatedCoreText(QString::fromUtf8(c.meaning)));
  showMassMeaning();
}

// Ctrl +, Ctrl − and Ctrl 0 make the form's type larger, smaller and as the
// system has it, remembered; the lesson view keeps a zoom of its own.
void MainWindow::setUpFormZoom() {
  auto shortcut = [this](const QKeySequence& key, double factor) {
    auto* s = new QShortcut(key, m_scroll);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, [this, factor] { zoomForm(factor == 0 ? 1 : formZoom() * factor); });
  };
  shortcut(QKeySequence::ZoomIn, kTextZoomStep);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), kTextZoomStep);
  shortcut(QKeySequence::ZoomOut, 1 / kTextZoomStep);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
  // At the system's size the form is left as it is built.
  if (const double zoom = rememberedFormZoom(); zoom != 1) zoomForm(zoom);
}

void MainWindow::zoomForm(double zoom) {
  m_formZoom = std::clamp(zoom, kMinTextZoom, kMaxTextZoom);
  rememberFormZoom(m_formZoom);
  QFont type = QApplication::font();
  if (type.pointSizeF() > 0)
    type.setPointSizeF(type.pointSizeF() * m_formZoom);
  else
    type.setPixelSize(std::max(1, int(std::lround(type.pixelSize() * m_formZoom))));
  // Every control by itself: under the focus frame's style sheet a control
  // keeps the font it was polished with rather than following its parent's.
  QWidget* form = m_scroll->widget();
  form->setFont(type);
  for (QWidget* w : form->findChildren<QWidget*>()) w->setFont(type);
}

// The field "m1" holds the mass of body 1 in units of 10^ExpM kg, the power
// beside "m2" (both masses share it): its tooltip says so and gives the mass
// in kilograms as the next start computes it.
void MainWindow::showMassMeaning() {
  const NumberFormat fmt = m_panel->numberFormat();
  const auto mantissa = parseNumber(m_panel->text(field::m1), fmt);
  const auto power = parseNumber(m_panel->text(field::ExpM), fmt);
  QString tip = QCoreApplication::translate(
      "kalvo", "m1 — масса тела 1 (движущегося) в единицах 10^n кг, n — в поле «* 10 ^» справа от m2");
  if (mantissa && power && *power >= -32768 && *power <= 32767) {
    const int n = toInt16(*power);
    const double kg = *mantissa * std::pow(10.0, n);
    if (std::isfinite(kg))
      tip += QStringLiteral("\n") + QCoreApplication::translate("kalvo", "m1 · 10^%1 кг = %2 кг")
                                        .arg(n)
                                        .arg(QString::fromStdString(formatNumber(kg, fmt, 12)));
  }
  static_cast<NumberField*>(m_panel->field(field::m1))->setMeaning(tip);
}

}  // namespace kalvo
