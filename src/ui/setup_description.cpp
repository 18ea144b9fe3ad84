#include "ui/setup_description.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include "io/setup_file.h"
#include "session/front_texts.h"
#include "ui/experiment_files.h"
#include "ui/language.h"
#include "ui/window_settings.h"

namespace kalvo {

namespace {

QString frontText(const char* russian) { return translatedCoreText(QString::fromUtf8(russian)); }

QString recentTitle() { return QCoreApplication::translate("kalvo", "Недавние опыты"); }

}  // namespace

// ---- the dialog ----

SetupDescriptionDialog::SetupDescriptionDialog(const QString& title, const QString& task, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("setupDescriptionDialog"));
  setWindowTitle(frontText(front::kSetupDescription));
  m_title = new QLineEdit(title, this);
  m_title->setObjectName(QStringLiteral("setupTitle"));
  m_task = new QPlainTextEdit(this);
  m_task->setObjectName(QStringLiteral("setupTask"));
  m_task->setPlainText(task);
  // Tab goes on to the buttons: a tab character is none a set-up keeps.
  m_task->setTabChangesFocus(true);
  m_task->setMinimumSize(420, 160);
  auto* form = new QFormLayout;
  form->addRow(frontText(front::kSetupTitle), m_title);
  form->addRow(frontText(front::kSetupTask), m_task);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

QString SetupDescriptionDialog::title() const { return m_title->text(); }

// The raw text keeps what the plain form would change (a no-break space); the
// box's paragraph and line separators become LF.
QString SetupDescriptionDialog::task() const {
  QString text = m_task->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

void SetupDescriptionDialog::accept() {
  if (!isSetupText(title().toStdString(), false) || !isSetupText(task().toStdString(), true)) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"), frontText(front::kSetupTextRefused), QMessageBox::Ok,
                    this);
    box.exec();
    return;
  }
  QDialog::accept();
}

// ---- the panel ----

SetupDescriptionPanel::SetupDescriptionPanel(const ExperimentFiles& files, QWidget* parent)
    : QFrame(parent), m_files(files) {
  setObjectName(QStringLiteral("setupDescriptionPanel"));
  setFrameShape(QFrame::StyledPanel);
  m_text = new QTextBrowser(this);
  m_text->setObjectName(QStringLiteral("setupDescriptionText"));
  m_text->setFrameShape(QFrame::NoFrame);
  m_text->setOpenLinks(false);
  // Three lines, the title leading the first: the oscillogram below keeps
  // most of its height; a longer task scrolls.
  m_text->setFixedHeight(3 * QFontMetrics(m_text->document()->defaultFont()).height() +
                         2 * static_cast<int>(m_text->document()->documentMargin()));
  m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_text);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  showDescription();
}

QString SetupDescriptionPanel::text() const { return m_text->toPlainText(); }

void SetupDescriptionPanel::showDescription() {
  const QString title = m_files.shownTitle(), task = m_files.shownDescription();
  auto html = [](const QString& plain) {
    QString out = plain.toHtmlEscaped();
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return out;
  };
  QString shown;
  if (!title.isEmpty()) shown = QStringLiteral("<b>%1</b>").arg(html(title));
  if (!title.isEmpty() && !task.isEmpty()) shown += QStringLiteral(" — ");
  shown += html(task);
  m_text->setHtml(shown);
  setAccessibleName(frontText(front::kSetupDescription));
  m_text->setAccessibleName(frontText(front::kSetupDescription));
  setVisible(!title.isEmpty() || !task.isEmpty());
}

void SetupDescriptionPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) showDescription();
  QFrame::changeEvent(event);
}

// ---- in the window ----

namespace {

// The recent set-ups as the menu lists them: 1…9, 0 as their keys, the name
// first and the folder after it.
void fillRecentMenu(QMenu& menu, ExperimentFiles& files) {
  menu.clear();
  const QStringList paths = recentSetups();
  for (int k = 0; k < paths.size(); ++k) {
    const QFileInfo file(paths[k]);
    QString name = file.fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString folder = file.absolutePath();
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString key = k < 9 ? QString::number(k + 1) : QStringLiteral("0");
    QAction* a = menu.addAction(QStringLiteral("&%1  %2   (%3)").arg(key, name, folder));
    a->setToolTip(paths[k]);
    const QString path = paths[k];
    QObject::connect(a, &QAction::triggered, &files, [&files, path] { files.openRecent(path); });
  }
}

// Holds the texts of the window's additions in the window's language.
class DescriptionTexts : public QObject {
 public:
  DescriptionTexts(QPushButton* describe, QToolButton* recent, QObject* parent)
      : QObject(parent), m_describe(describe), m_recent(recent) {
    setTexts();
    describe->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_describe && event->type() == QEvent::LanguageChange) setTexts();
    return false;
  }

 private:
  void setTexts() {
    m_describe->setText(frontText(front::kDescribeSetup));
    m_describe->setToolTip(QCoreApplication::translate(
        "kalvo", "Название опыта и задание для класса: они видны над осциллограммой и сохраняются в файле опыта"));
    m_recent->setToolTip(recentTitle());
    m_recent->setAccessibleName(recentTitle());
  }
  QPushButton* m_describe;
  QToolButton* m_recent;
};

}  // namespace

void addSetupDescription(QWidget& window, ExperimentFiles& files) {
  auto* params = window.findChild<QGridLayout*>(QStringLiteral("paramGrid"));
  auto* newSetup = window.findChild<QPushButton*>(QStringLiteral("newSetupButton"));
  auto* left = window.findChild<QVBoxLayout*>(QStringLiteral("leftLayout"));
  auto* oscillogram = window.findChild<QWidget*>(QStringLiteral("oscillogramBox"));
  if (!params || !newSetup || !left || !oscillogram) return;

  // "Описание опыта…" beside "Новый опыт", in the row that button leaves free.
  auto* describe = new QPushButton(params->parentWidget());
  describe->setObjectName(QStringLiteral("describeSetupButton"));
  describe->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  int row = 0, column = 0, rows = 0, columns = 0;
  params->getItemPosition(params->indexOf(newSetup), &row, &column, &rows, &columns);
  params->addWidget(describe, row, column + columns, 1, params->columnCount() - column - columns);
  QObject::connect(describe, &QPushButton::clicked, &files, &ExperimentFiles::askForDescription);

  // The panel above the oscillogram, which gives it the height it takes.
  auto* panel = new SetupDescriptionPanel(files, left->parentWidget());
  left->insertWidget(left->indexOf(oscillogram), panel);
  QObject::connect(&files, &ExperimentFiles::descriptionChanged, panel, &SetupDescriptionPanel::showDescription);

  // The recent set-ups: a small menu button just over the end of "Открыть
  // опыт…", in the room the row of the pace leaves; in the button's own row
  // it would widen the column of the pictures, which a small screen cannot give.
  auto* paceRow = window.findChild<QHBoxLayout*>(QStringLiteral("tempoRow"));
  auto* language = window.findChild<QWidget*>(QStringLiteral("languageChoice"));
  if (!paceRow || !language) return;
  auto* recent = new QToolButton(language->parentWidget());
  recent->setObjectName(QStringLiteral("recentSetupsButton"));
  recent->setArrowType(Qt::DownArrow);
  recent->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(recent);
  menu->setObjectName(QStringLiteral("recentSetupsMenu"));
  recent->setMenu(menu);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &files] { fillRecentMenu(*menu, files); });
  auto enable = [recent] { recent->setEnabled(!recentSetups().isEmpty()); };
  enable();
  QObject::connect(&files, &ExperimentFiles::recentChanged, recent, enable);
  paceRow->insertWidget(paceRow->indexOf(language) + 1, recent);
  new DescriptionTexts(describe, recent, &window);
}

}  // namespace kalvo
