/*
 * Builds a modal box in code and keeps its translatable captions in one place. The constructor
 * creates the widgets, nests them in layouts and then calls retranslate, which fills in the
 * captions. A language change reaches changeEvent, which calls retranslate again, so an existing
 * box switches language without being rebuilt. The program title and the mail link are set in the
 * constructor and stay the same in every language.
 */
#include "app/About.h"

#include "app/ProgramIcon.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char16_t SupportAddress[] = u"support@sobytex.example";
// The main window's version label, as it is translated here.
[[maybe_unused]] const char *const VersionTexts[] = {QT_TRANSLATE_NOOP("AboutBox", "версия 1_0")};
} // namespace

// CustomizeWindowHint drops the platform's default title bar buttons, so the two hints after it
// bring back just the title and the close button.
AboutBox::AboutBox(const QString &versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_versionText(versionText)
{
    setObjectName(QStringLiteral("AboutForm"));
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    icon->setObjectName(QStringLiteral("ProgramIcon"));

    m_titleLabel = new QLabel(QStringLiteral("Sobytex-LK"), this);
    m_titleLabel->setObjectName(QStringLiteral("Label1"));
    QFont big = m_titleLabel->font();
    // Scales from the label's own font, so the title follows the system font size: 9 points become
    // 18.
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    m_titleLabel->setFont(big);

    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("VersionLabel"));
    m_firmwareLabel = new QLabel(this);
    m_firmwareLabel->setObjectName(QStringLiteral("Label3"));

    m_rule = new QFrame(this);
    m_rule->setObjectName(QStringLiteral("Bevel3"));
    m_rule->setFrameShape(QFrame::HLine);
    m_rule->setFrameShadow(QFrame::Raised);

    m_supportLabel = new QLabel(this);
    m_supportLabel->setObjectName(QStringLiteral("Label2"));
    const QString address = QString::fromUtf16(SupportAddress);
    m_addressLabel = new QLabel(this);
    m_addressLabel->setObjectName(QStringLiteral("Label5"));
    m_addressLabel->setTextFormat(Qt::RichText);
    // One arg call replaces both %1 marks, so the link target and the visible text come from the
    // same string.
    m_addressLabel->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address));
    // The label hands a clicked link to the desktop's handler itself instead of emitting
    // linkActivated.
    m_addressLabel->setOpenExternalLinks(true);
    m_addressLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);

    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &AboutBox::OKClick);

    auto *version = new QHBoxLayout;
    version->addWidget(m_versionLabel);
    version->addSpacing(8);
    version->addWidget(m_firmwareLabel);
    version->addStretch();

    auto *titleBlock = new QVBoxLayout;
    titleBlock->addWidget(m_titleLabel);
    titleBlock->addLayout(version);
    auto *head = new QHBoxLayout;
    head->addWidget(icon);
    head->addSpacing(12);
    head->addLayout(titleBlock, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addWidget(m_rule);
    layout->addSpacing(6);
    layout->addWidget(m_supportLabel);
    layout->addWidget(m_addressLabel);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // Keeps the box at its layout's size hint: the user cannot resize it, and it follows the
    // captions when a translation makes them longer or shorter.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Has to come after the labels and the button are created, because retranslate writes through
    // their pointers.
    retranslate();
}

void AboutBox::changeEvent(QEvent *event)
{
    // The base class still gets the event afterwards, whatever its type.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void AboutBox::retranslate()
{
    setWindowTitle(tr("О программе"));
    // A version text this box does not know is shown as it came.
    m_versionLabel->setText(tr(m_versionText.toUtf8().constData()));
    m_firmwareLabel->setText(tr("(для ПО прибора 5_3 и выше)"));
    m_supportLabel->setText(tr("По вопросам работоспособности программы обращаться по e-mail: "));
    OK->setText(tr("OK"));
}

void AboutBox::OKClick()
{
    // Closes the box with the Accepted result and hides it without deleting it, so the same object
    // can be shown again.
    accept();
}
