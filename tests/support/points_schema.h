// The points document against its JSON Schema (draft 2020-12), checked by
// Debian's python3-jsonschema in the system's Python (a "python3" earlier on
// the path may be another one without it). The test's target defines
// PLOTWERK_POINTS_SCHEMA as the schema's path.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace plotwerk::test {

inline const QString kSystemPython = QStringLiteral("/usr/bin/python3");

// Reads the document from standard input as strict JSON (no NaN, no
// Infinity, valid UTF-8) and prints every place the schema rejects.
inline const QString kValidate = QStringLiteral(R"(
import json, sys, jsonschema
def constant(name):
    raise ValueError("not JSON: " + name)
schema = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
document = json.loads(sys.stdin.buffer.read().decode("utf-8"), parse_constant=constant)
errors = list(jsonschema.Draft202012Validator(schema).iter_errors(document))
for error in errors:
    print("/".join(str(p) for p in error.absolute_path) + ": " + error.message)
sys.exit(1 if errors else 0)
)");

// Empty when the validator can run, else what is missing.
inline QString SchemaValidatorMissing()
{
    if (!QFile::exists(kSystemPython))
        return kSystemPython;
    QProcess python;
    python.start(kSystemPython, {"-c", "import jsonschema"});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QStringLiteral("python3-jsonschema");
    return {};
}

// Empty when json is valid JSON that the schema accepts, else why not.
inline QString SchemaViolation(const QByteArray& json)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(kSystemPython, {"-c", kValidate, QStringLiteral(PLOTWERK_POINTS_SCHEMA)});
    python.write(json);
    python.closeWriteChannel();
    if (!python.waitForFinished(60000))
        return QStringLiteral("the validator did not finish");
    if (python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0)
        return {};
    const QString output = QString::fromUtf8(python.readAll()).trimmed();
    return output.isEmpty() ? QStringLiteral("the validator failed") : output;
}

} // namespace plotwerk::test
