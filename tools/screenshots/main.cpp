// dpmr-screenshots OUT_FOLDER: the README's pictures, taken from the program's own windows
// (QWidget::grab) so that they show what the program shows. Runs on any platform plugin;
// QT_SCALE_FACTOR=2 gives a picture at twice the size.
//
//   compare-window.png   File > "Compare with file..." after a few edits: a channel's tone
//                        and alias, an alarm setting, a contact's name, a byte no field owns
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

#include "channels/channel_table.h"
#include "channels/contact_checks.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "gui/app/app_config.h"
#include "gui/app/main_frame.h"
#include "gui/common/file_dialog.h"
#include "operations/field_catalogue.h"
#include "operations/new_codeplug.h"

namespace {

// A few channels entered as the table takes them.
dpmr::Codeplug Fleet()
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, dpmr::kStartupBand);
    dpmr::ChannelTable table;
    table.LoadTable(image);
    const struct {
        int number;
        const char* rx;
        const char* tone;
        const char* alias;
    } channels[] = {{1, "446.00625", "None", "Yard"}, {2, "446.01875", "88.5", "Gate"}, {3, "446.03125", "D023N", "Depot"}};
    for (const auto& ch : channels) {
        table.CloseFrequencyEditor(ch.number, dpmr::col::kRx, ch.rx, image);
        table.CloseToneEditor(ch.number, dpmr::col::kRxTone, ch.tone);
        table.CloseToneEditor(ch.number, dpmr::col::kTxTone, ch.tone);
        table.CloseTextEditor(ch.number, ch.alias);
    }
    table.StoreTable(image);
    // As Open leaves it, so that only the edits below differ.
    dpmr::CheckContactsAndGroups(image);
    table.StoreTable(image);
    return image;
}

bool Set(dpmr::Codeplug& image, const char* section, const char* label, const char* value)
{
    const dpmr::FieldCatalogue& catalogue = dpmr::FieldCatalogue::Get();
    const int index = catalogue.find(section, label);
    return index >= 0 && dpmr::ParseFieldValue(catalogue.fields()[static_cast<std::size_t>(index)], value, image).empty();
}

bool Save(const QString& path, const dpmr::Codeplug& image)
{
    return static_cast<bool>(dpmr::SaveDatFile(path.toStdString(), image));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dpmr-screenshots OUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    const dpmr::Codeplug before = Fleet();
    dpmr::Codeplug after = before;
    const bool set = Set(after, "channel 2", "Rx tone", "\"67.0\"") && Set(after, "channel 2", "Tx tone", "\"67.0\"")
                     && Set(after, "channel 3", "Alias", "\"Depot B\"") && Set(after, "Alarm", "Alarm time (s)", "20")
                     && Set(after, "dPMR/Contact slot 1", "Name", "\"Office\"");
    after.setByte(0x3E10, 0x5A);
    const QString oldFile = dir.filePath(QStringLiteral("fleet-2024.dat"));
    const QString newFile = dir.filePath(QStringLiteral("fleet.dat"));
    if (!set || !Save(oldFile, before) || !Save(newFile, after)) {
        std::fprintf(stderr, "dpmr-screenshots: cannot make the codeplugs\n");
        return 1;
    }

    AppConfig config;
    config.load(ResolveAppFolders(dir.path()));
    CMainFrame frame(config);
    frame.startNewDocument();
    if (!frame.openDocumentFile(newFile))
        return 1;
    frame.show();
    dpmr::gui::FileDialog::setNextFileName(oldFile);
    frame.action(QStringLiteral("fileCompare"))->trigger();
    auto* window = frame.findChild<QWidget*>(QStringLiteral("compareFileWindow"));
    if (!window)
        return 1;
    window->resize(window->size().width(), 420);
    QApplication::processEvents();
    const QString path = out.filePath(QStringLiteral("compare-window.png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "dpmr-screenshots: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
