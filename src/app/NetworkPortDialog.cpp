/*
 * Asks for the host, TCP port and protocol of a serial server and turns them into a
 * NetworkAddress. The constructor builds the fields, address() joins them into one URL-like text
 * for NetworkAddress::parse() to judge, and updateOk() runs on each change of the host text to
 * allow OK or explain the problem. setAddress() goes the other way and fills the fields.
 */
#include "app/NetworkPortDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NetworkPortDialog::NetworkPortDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"NetworkPortDialog"_s);
    setWindowTitle(tr("Сетевой порт"));

    m_host = new QLineEdit(this);
    m_host->setObjectName(u"NetworkHost"_s);
    m_host->setPlaceholderText(tr("192.168.1.20 или имя узла"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(u"NetworkPort"_s);
    m_port->setRange(1, 65535);
    m_port->setValue(4001);
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(u"NetworkProtocol"_s);
    // The order of the two entries matters: address() and setAddress() take index 0 as RFC 2217
    // and the other one as plain TCP.
    m_protocol->addItem(tr("RFC 2217 (Telnet): скорость задает программа"));
    m_protocol->addItem(tr("TCP без протокола: скорость задана на сервере"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Адрес сервера:"), m_host);
    form->addRow(tr("&Порт TCP:"), m_port);
    form->addRow(tr("П&ротокол:"), m_protocol);

    auto *note =
        new QLabel(tr("Прибор подключен к серверу последовательного порта (преобразователю "
                      "RS-232 в Ethernet). Соединение не шифруется: используйте его "
                      "только в локальной сети или через VPN."),
                   this);
    note->setWordWrap(true);
    note->setObjectName(u"NetworkNote"_s);
    m_problem = new QLabel(this);
    m_problem->setObjectName(u"NetworkProblem"_s);
    m_problem->setStyleSheet(u"color: #a00000"_s);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_buttons->setObjectName(u"NetworkButtons"_s);
    // Connected once m_problem and m_buttons exist, since updateOk() uses both. The port has no
    // such check, as its spin box keeps it within 1 to 65535.
    connect(m_host, &QLineEdit::textChanged, this, &NetworkPortDialog::updateOk);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);
    setMinimumWidth(fontMetrics().horizontalAdvance(u'x') * 60);
    // The host starts empty and has sent no change signal yet, so the first state of OK is set
    // here.
    updateOk();
}

void NetworkPortDialog::setAddress(const NetworkAddress &address)
{
    m_host->setText(address.host);
    m_port->setValue(address.port);
    m_protocol->setCurrentIndex(address.protocol == NetworkAddress::Protocol::Rfc2217 ? 0 : 1);
}

std::optional<NetworkAddress> NetworkPortDialog::address() const
{
    QString host = m_host->text().trimmed();
    // An IPv6 address has colons of its own, so brackets part it from the port: ::1 with port 4001
    // ends as [::1]:4001. Brackets already typed are kept.
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    const QString scheme = m_protocol->currentIndex() == 0 ? u"rfc2217"_s : u"tcp"_s;
    return NetworkAddress::parse(u"%1://%2:%3"_s.arg(scheme, host).arg(m_port->value()));
}

void NetworkPortDialog::updateOk()
{
    const bool empty = m_host->text().trimmed().isEmpty();
    const bool valid = address().has_value();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
    // An empty field is not reported as a mistake, so a newly opened dialog shows no red text.
    m_problem->setText(empty || valid
                           ? QString()
                           : tr("Адрес: цифры и точки (192.168.1.20), имя узла из "
                                "латинских букв, цифр, точек и дефисов или адрес IPv6."));
}
