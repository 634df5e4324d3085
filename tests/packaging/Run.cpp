#include "Run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

Run finish(QProcess &process, const QString &program, const QStringList &arguments, int milliseconds)
{
    Run run;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        run.output = program + QStringLiteral(": cannot start: ") + process.errorString();
        return run;
    }
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        run.output = QString::fromLocal8Bit(process.readAll()) + program + QStringLiteral(": did not end in time");
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

} // namespace

Run runTool(const QString &tool, const QStringList &arguments, int milliseconds)
{
    const QString program = tool.contains(QLatin1Char('/')) ? tool : QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        Run missing;
        missing.output = tool + QStringLiteral(": not installed (scripts/install-deps installs it)");
        return missing;
    }
    QProcess process;
    return finish(process, program, arguments, milliseconds);
}

Run runProbed(const QString &programFile)
{
    QTemporaryDir elsewhere;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PROBE_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("assignmentprobe"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(elsewhere.path());
    return finish(program, programFile, {}, 60000);
}

QStringList linesOf(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
