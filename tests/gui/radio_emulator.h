// The radio emulator on a pseudo-terminal, for the GUI tests that read and write: start()
// runs it with its options and returns the port it opened; it is stopped by stop() or when
// the object goes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class RadioEmulator {
public:
    RadioEmulator() = default;
    RadioEmulator(const RadioEmulator&) = delete;
    RadioEmulator& operator=(const RadioEmulator&) = delete;
    ~RadioEmulator() { stop(); }

    // The port name the emulator prints; empty when it did not start. Always unpaced.
    QString start(const QStringList& options)
    {
        process_.setProgram(QStringLiteral(DPMR_SIM_PATH));
        process_.setArguments(QStringList{"--no-pace"} + options);
        process_.start();
        if (!process_.waitForStarted(5000))
            return {};
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }

    QProcess& process() { return process_; }

private:
    QProcess process_;
};
