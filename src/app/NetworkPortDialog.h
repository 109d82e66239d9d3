#pragma once

#include "link/NetworkBytePort.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Сетевой порт": the address, TCP port and protocol of a serial server in the network.
class NetworkPortDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetworkPortDialog(QWidget *parent = nullptr);

    // Fills the fields from an address given before.
    void setAddress(const NetworkAddress &address);
    // The address as entered; nullopt while the fields do not make one.
    std::optional<NetworkAddress> address() const;

private:
    void updateOk();

    QLineEdit *m_host;
    QSpinBox *m_port;
    QComboBox *m_protocol;
    QLabel *m_problem;
    QDialogButtonBox *m_buttons;
};
