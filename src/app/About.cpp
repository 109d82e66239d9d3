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

    Label1 = new QLabel(QStringLiteral("Sobytex-LK"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    Label1->setFont(big);

    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));

    Bevel3 = new QFrame(this);
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel3->setFrameShape(QFrame::HLine);
    Bevel3->setFrameShadow(QFrame::Raised);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    const QString address = QString::fromUtf16(SupportAddress);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::RichText);
    Label5->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address));
    Label5->setOpenExternalLinks(true);
    Label5->setTextInteractionFlags(Qt::TextBrowserInteraction);

    OK = new QPushButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &AboutBox::OKClick);

    auto *version = new QHBoxLayout;
    version->addWidget(VersionLabel);
    version->addSpacing(8);
    version->addWidget(Label3);
    version->addStretch();

    auto *titleBlock = new QVBoxLayout;
    titleBlock->addWidget(Label1);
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
    layout->addWidget(Bevel3);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Label5);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    retranslate();
}

void AboutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void AboutBox::retranslate()
{
    setWindowTitle(tr("О программе"));
    // A version text this box does not know is shown as it came.
    VersionLabel->setText(tr(m_versionText.toUtf8().constData()));
    Label3->setText(tr("(для ПО прибора 5_3 и выше)"));
    Label2->setText(tr("По вопросам работоспособности программы обращаться по e-mail: "));
    OK->setText(tr("OK"));
}

void AboutBox::OKClick()
{
    accept();
}
