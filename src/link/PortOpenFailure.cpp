#include "link/SerialBytePort.h"

using namespace Qt::StringLiterals;

QString PortOpenFailureText(const QString &device, const QString &reason, bool permissionProblem,
                            bool deviceAccessible, const QString &ownerGroup)
{
    QString text = u"Не удалось открыть порт %1: %2."_s.arg(device, reason);
    if (permissionProblem && !deviceAccessible && !ownerGroup.isEmpty()) {
        text += u" Нет прав на доступ к устройству: пользователь должен входить в группу %1, "
                u"которой принадлежит устройство (sudo usermod -aG %1 $USER), после чего нужно "
                u"войти в систему заново."_s.arg(ownerGroup);
    } else if (permissionProblem) {
        text += u" Порт занят другой программой: закройте ее и повторите прием."_s;
    } else {
        text += u" Проверьте, что адаптер подключен и в списке выбран верный порт."_s;
    }
    return text;
}
