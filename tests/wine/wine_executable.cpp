// What Windows reads from the program file before it runs a line of it:
// that it is a windowed program (no console opens), its icon for Explorer
// and the title bar, its German version information for the file's
// properties, and the manifest that has Qt rather than Windows scale it.
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTest>

#include <windows.h>

namespace {

const QString Program = QStringLiteral(TESSARO_PROGRAM_FOLDER "/learn-tessaro.exe");

// Works on a copy, since replace() changes the string in place and Program is const. A folder such
// as C:/build becomes C:\build, in the wide characters the W functions take.
std::wstring nativeName() {
    return QString(Program).replace(u'/', u'\\').toStdWString();
}

} // namespace

class TestWineExecutable : public QObject {
    Q_OBJECT
private slots:
    void isAWindowedProgram();
    void carriesIconAndManifest();
    void carriesGermanVersionInformation_data();
    void carriesGermanVersionInformation();
};

void TestWineExecutable::isAWindowedProgram() {
    QFile file(Program);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(Program));
    // The headers sit at the start of the file, so the first 4096 bytes do; the checks below keep
    // each cast within what was really read.
    const QByteArray image = file.read(4096);
    QVERIFY(image.size() >= int(sizeof(IMAGE_DOS_HEADER)));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.constData());
    QCOMPARE(dos->e_magic, IMAGE_DOS_SIGNATURE);
    // e_lfanew is a signed offset taken from the file. The NT headers are 264 bytes, so with a
    // full 4096 bytes read it may be at most 3832.
    QVERIFY(dos->e_lfanew > 0 &&
            dos->e_lfanew + qsizetype(sizeof(IMAGE_NT_HEADERS64)) <= image.size());
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.constData() + dos->e_lfanew);
    QCOMPARE(nt->Signature, DWORD(IMAGE_NT_SIGNATURE));
    QCOMPARE(nt->FileHeader.Machine, WORD(IMAGE_FILE_MACHINE_AMD64));
    QCOMPARE(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

void TestWineExecutable::carriesIconAndManifest() {
    // Mapped as data, the program's resources can be looked up without running its code or loading
    // the DLLs it depends on.
    const HMODULE module = LoadLibraryExW(
        nativeName().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY2(module, qPrintable(Program));
    const HRSRC icon = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    // Windows takes the manifest of an executable from resource ID 1, so under another number it
    // would have no effect.
    const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    QByteArray text;
    if (manifest)
        text = QByteArray(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                          SizeofResource(module, manifest));
    // Freed before the checks, because a failing QVERIFY2 returns at once. text holds its own copy
    // by now, and the two handles are only tested for null afterwards.
    FreeLibrary(module);
    QVERIFY2(icon, "no icon");
    QVERIFY2(manifest, "no manifest");
    QVERIFY2(text.contains("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                           "WindowsSettings\">PerMonitorV2</dpiAwareness>"),
             text.constData());
    // The older setting, for Windows versions that don't know dpiAwareness.
    QVERIFY2(text.contains(">true/pm</dpiAware>"), text.constData());
}

void TestWineExecutable::carriesGermanVersionInformation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("product") << "ProductName"
                             << "Tessaro";
    QTest::newRow("version") << "ProductVersion" << TESSARO_VERSION;
    QTest::newRow("file version") << "FileVersion" << TESSARO_VERSION;
    QTest::newRow("description") << "FileDescription"
                                 << QStringLiteral("Gedächtnistraining mit Spielkarten");
    QTest::newRow("file name") << "OriginalFilename"
                               << "learn-tessaro.exe";
}

void TestWineExecutable::carriesGermanVersionInformation() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    const std::wstring file = nativeName();
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    QVERIFY2(size > 0, "no version information");
    // VerQueryValueW hands out pointers into this buffer, so it has to outlive translation and
    // text.
    QByteArray data(size, '\0');
    QVERIFY(GetFileVersionInfoW(file.c_str(), 0, size, data.data()));

    // The one language the texts are in: German (0x0407), in Unicode.
    void* translation = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &translation, &length));
    // The length is in bytes: one language is a pair of 16-bit words, a second would make it 8.
    QCOMPARE(length, UINT(4));
    QCOMPARE(static_cast<const WORD*>(translation)[0], WORD(0x0407));
    QCOMPARE(static_cast<const WORD*>(translation)[1], WORD(1200));

    void* text = nullptr;
    // The table's name is language and code page in hexadecimal: 0x0407, then 1200 as 04b0. The
    // first row thus asks for \StringFileInfo\040704b0\ProductName.
    const std::wstring path =
        (QStringLiteral("\\StringFileInfo\\040704b0\\") + name).toStdWString();
    QVERIFY2(VerQueryValueW(data.data(), path.c_str(), &text, &length), qPrintable(name));
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(text)), value);
}

// No application object is created; the tests need only file access and Windows calls.
QTEST_APPLESS_MAIN(TestWineExecutable)
#include "wine_executable.moc"
