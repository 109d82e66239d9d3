#pragma once

#include "sim/PanelLine.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <deque>
#include <optional>

// The panel's side of a log transfer, driven by a raw log: sends the header frame and the event
// frames, waits for each acknowledgement, checks it and sends the frame again when no good one
// comes in time. It is a state machine over a clock the caller gives (microseconds), so it runs
// in process on a virtual clock as well as over a pseudo-terminal on the real one.
class PanelSimulator : public PanelLine {
public:
    struct Options {
        int baud = 4800;
        bool pace = false;               // one byte every 10 bits at baud; else a frame at once
        bool echo = true;                // every byte heard goes back on the line
        qint64 leadInUs = 0;             // silence before the first frame
        qint64 frameGapUs = 0;           // after a good acknowledgement, before the next frame
        qint64 ackTimeoutUs = 1'000'000; // from the end of a frame until it is sent again
        int maxSends = 10;               // sends of one frame before the panel gives up

        // Faults, for tests.
        QByteArray noise;        // stray bytes sent before the first frame
        QByteArray noiseBetween; // stray bytes sent before each later frame, after the gap
        int corruptFrame = -1;   // the first sending of this frame has a wrong CRC
        bool corruptAlways =
            false;         // every sending of corruptFrame has it (a line that never heals)
        int cutFrame = -1; // the first sending of this frame stops after cutAfter bytes
        int cutAfter = 60;
        int silentAfter = -1; // once this frame is acknowledged the panel sends nothing more
    };

    PanelSimulator(const QByteArray &rawLog, const Options &options);
    explicit PanelSimulator(const QByteArray &rawLog) : PanelSimulator(rawLog, Options()) {}

    // A frame as the panel sends it: sync, start, two spare bytes, the payload (120 bytes,
    // zero-padded), eight spare bytes, CRC.
    static QByteArray buildFrame(QByteArrayView payload);

    // A byte from the program reaches the panel at nowUs.
    void receive(quint8 byte, qint64 nowUs) override;
    // The byte the panel puts on the line at nowUs, if it sends one then.
    std::optional<quint8> transmit(qint64 nowUs) override;
    // The earliest time from nowUs on at which transmit may give a byte; nullopt: never, unless
    // the program sends something first.
    std::optional<qint64> nextTransmitAt(qint64 nowUs) const override;
    // Echoes not yet sent are dropped (the program purged its line).
    void dropPending() { m_echo.clear(); }

    bool finished() const override { return m_phase == Phase::Done || m_phase == Phase::GaveUp; }
    // Acknowledged to the end, or fallen silent as told.
    bool served() const override { return succeeded() || silent(); }
    bool succeeded() const { return m_phase == Phase::Done; }
    bool silent() const { return m_phase == Phase::Silent; }
    int framesTotal() const { return static_cast<int>(m_frames.size()); }
    int framesAcknowledged() const { return m_frame; }
    int sends() const { return m_sends; }
    int badAcknowledgements() const { return m_badAcks; }
    qint64 byteTimeUs() const;

private:
    enum class Phase { LeadIn, Noise, Sending, AwaitAck, Gap, Silent, Done, GaveUp };
    void advance(qint64 nowUs);
    void startSending(qint64 nowUs);
    void sendNoise(const QByteArray &noise, qint64 nowUs); // then the frame
    void checkAcknowledgement(qint64 nowUs);

    Options m_options;
    QList<QByteArray> m_frames;
    Phase m_phase = Phase::LeadIn;
    qint64 m_until = 0;    // LeadIn, Gap: end; AwaitAck: deadline
    qint64 m_lineFree = 0; // paced: when the next byte may go
    int m_frame = 0;       // the frame being sent, = frames acknowledged
    int m_pos = 0;         // next byte of the frame, or of the noise
    QByteArray m_noise;    // the noise being sent
    int m_attempt = 0;     // sends of the current frame
    QByteArray m_sending;  // the current sending (maybe corrupted or cut)
    QByteArray m_ack;      // acknowledgement bytes heard so far
    std::deque<quint8> m_echo;
    int m_sends = 0;
    int m_badAcks = 0;
};
