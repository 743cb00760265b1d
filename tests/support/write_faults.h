// The table of write faults the tests hold against every way a file leaves
// the program, and the switches that set libplotwerk_fault_inject.so (see
// fault_inject.c) for a child process or for the test process itself.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <cerrno>
#include <cstring>

namespace plotwerk::test {

struct WriteFault {
    const char* Name;
    const char* Call;      // PLOTWERK_FAULT_CALL
    int Bytes;             // PLOTWERK_FAULT_BYTES for write, 0 for none
    int Error;             // ENOSPC or EIO
    bool OnStandardOutput; // a fault that standard output can meet too

    QString Cause() const { return QString::fromLocal8Bit(std::strerror(Error)); }
};

// A disk that fills half-way, one that fails outright, one that fails
// only when asked to sync, and failures of the last two steps.
inline QList<WriteFault> WriteFaults()
{
    return {
        {"write full after 4 KiB", "write", 4096, ENOSPC, true},
        {"write EIO", "write", 0, EIO, true},
        {"fsync EIO", "fsync", 0, EIO, true},
        {"close EIO", "close", 0, EIO, false},
        {"rename EIO", "rename", 0, EIO, false},
    };
}

// The settings of one fault on files inside folder.
inline QList<QPair<QByteArray, QByteArray>> FaultSettings(const WriteFault& fault,
                                                          const QString& folder)
{
    return {{"PLOTWERK_FAULT_CALL", fault.Call},
            {"PLOTWERK_FAULT_DIR", folder.toLocal8Bit()},
            {"PLOTWERK_FAULT_AFTER", "0"},
            {"PLOTWERK_FAULT_BYTES", fault.Bytes ? QByteArray::number(fault.Bytes) : QByteArray()},
            {"PLOTWERK_FAULT_ERRNO", fault.Error == EIO ? "EIO" : "ENOSPC"}};
}

// The preloaded library, as CTest names it to the test.
inline QString FaultLibrary() { return qEnvironmentVariable("PLOTWERK_FAULT_LIBRARY"); }

// A child that runs with the fault.
inline void AddFault(QProcessEnvironment& env, const WriteFault& fault, const QString& folder)
{
    env.insert(QStringLiteral("LD_PRELOAD"), FaultLibrary());
    for (const auto& [name, value] : FaultSettings(fault, folder))
        env.insert(QString::fromLatin1(name), QString::fromLocal8Bit(value));
}

// The fault in this process (preloaded by CTest) while the object lives.
class ArmedFault {
public:
    ArmedFault(const WriteFault& fault, const QString& folder)
    {
        // The call goes last: it is the switch.
        for (const auto& [name, value] : FaultSettings(fault, folder))
            if (name != "PLOTWERK_FAULT_CALL")
                qputenv(name.constData(), value);
        qputenv("PLOTWERK_FAULT_CALL", fault.Call);
    }
    ~ArmedFault() { qunsetenv("PLOTWERK_FAULT_CALL"); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;
};

} // namespace plotwerk::test
