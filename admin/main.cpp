// qvledger-admin: the administrator's command-line tool, for scripted checks. It reads the
// database with the program's default password and never starts a window.
#include "admin/AuditCommands.h"
#include "admin/BackupCommands.h"
#include "admin/MatrixCommands.h"
#include "admin/UserCommands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {
using Family = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;

// Maps a first argument to the Run of its command family. The map is built once on first use, and
// std::map keeps the names sorted, so the usage text lists them in that order.
const std::map<QString, Family>& families() {
    static const std::map<QString, Family> all = {
        {QStringLiteral("audit"), AuditCommands::Run},
        {QStringLiteral("matrix"), MatrixCommands::Run},
        {QStringLiteral("backup"), BackupCommands::Run},
        {QStringLiteral("users"), UserCommands::Run},
    };
    return all;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name. The family name is removed later, so each Run gets only its
    // own arguments, e.g. users list data.db passes {list, data.db}.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto family = arguments.isEmpty() ? families().end() : families().find(arguments.first());
    if (family == families().end()) {
        err << QStringLiteral("用法：qvledger-admin 命令 参数…，命令：");
        for (const auto& [name, run] : families()) {
            err << ' ' << name;
        }
        err << '\n';
        // An empty or unknown family exits with 64, the same code UserCommands uses for a usage
        // error.
        return 64;
    }
    arguments.removeFirst();
    return family->second(arguments, out, err);
}
