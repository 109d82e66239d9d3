#pragma once

#include <QtGlobal>

#include <optional>

// The panel's end of a line, on a clock the caller gives (microseconds): what the pseudo-terminal
// and the network listener serve. The simulated panel is one; a recorded trace played back is
// another.
class PanelLine {
public:
    virtual ~PanelLine() = default;
    // A byte from the program reaches the panel at nowUs.
    virtual void receive(quint8 byte, qint64 nowUs) = 0;
    // The byte the panel puts on the line at nowUs, if it sends one then.
    virtual std::optional<quint8> transmit(qint64 nowUs) = 0;
    // The earliest time from nowUs on at which transmit may give a byte; nullopt: never, unless
    // the program sends something first.
    virtual std::optional<qint64> nextTransmitAt(qint64 nowUs) const = 0;
    virtual bool finished() const = 0;
    // Whether the transfer went as this end meant it to.
    virtual bool served() const = 0;
};
