/*
 * Words a failed open for the user: the device and the reason first, then one piece of advice
 * chosen from the permission flags and the owner group.
 */
#include "link/SerialBytePort.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString PortOpenFailureText(const QString &device, const QString &reason, bool permissionProblem,
                            bool deviceAccessible, const QString &ownerGroup)
{
    // One arg call fills both places, so a "%2" inside the device name is not replaced.
    QString text = QCoreApplication::translate("PortOpenFailure", "Не удалось открыть порт %1: %2.")
                       .arg(device, reason);
    // With no group to name, a permission problem gets the busy-port advice below instead.
    if (permissionProblem && !deviceAccessible && !ownerGroup.isEmpty()) {
        // arg applies to the added sentence alone and fills both its %1 places.
        text += QCoreApplication::translate(
                    "PortOpenFailure",
                    " Нет прав на доступ к устройству: пользователь должен входить в группу %1, "
                    "которой принадлежит устройство (sudo usermod -aG %1 $USER), после чего нужно "
                    "войти в систему заново.")
                    .arg(ownerGroup);
    } else if (permissionProblem) {
        text += QCoreApplication::translate(
            "PortOpenFailure", " Порт занят другой программой: закройте ее и повторите прием.");
    } else {
        text += QCoreApplication::translate(
            "PortOpenFailure", " Проверьте, что адаптер подключен и в списке выбран верный порт.");
    }
    return text;
}
