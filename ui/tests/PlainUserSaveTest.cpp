// The window's three saves (settings, map, XSB) as a user without root meets them: a target
// the user may not write is refused and left as it was; a writable one in a folder the user
// cannot write is saved in place.

#include <QSpinBox>

#include <functional>

#include "FormFixture.h"
#include "UnprivilegedUser.h"

namespace {

class PlainUserSaveTest : public StartedForm {
protected:
    void SetUp() override {
        StartedForm::SetUp();
        if (!testuser::CanActUnprivileged()) GTEST_SKIP() << "root, and no unprivileged user to become";
    }
    void TearDown() override { SetMode(folder.path(), 0700); }

    static void SetMode(const QString& path, mode_t mode) { testuser::SetMode(QFile::encodeName(path).toStdString(), mode); }
};

struct WindowSave {
    const char* what;
    const char* file;
    std::function<void(TForm1&, int)> save;  // the int varies what is saved
};

TEST_F(PlainUserSaveTest, ReadOnlyTargetsAreRefusedAndWritableOnesSavedInAReadOnlyFolder) {
    const WindowSave saves[] = {
        {"settings", "kestrow.ini", [](TForm1& form, int n) { Controls(form).SECellWidth->setValue(10 + n); }},
        {"Save Map", "level.map", [](TForm1& form, int) { Controls(form).bbSave->click(); }},
        {"Save AS XSB", "level.xsb", [](TForm1& form, int) { Controls(form).Button5->click(); }},
    };
    int n = 0;
    for (const WindowSave& save : saves) {
        SCOPED_TRACE(save.what);
        const QString path = PathOf(save.file);
        if (!QFile::exists(path)) WriteBytes(path, "old\r\n");
        const QByteArray before = ReadBytes(path);
        errors.clear();

        SetMode(folder.path(), 0777);
        SetMode(path, 0444);
        answers = {path};
        {
            const testuser::TAsUnprivilegedUser plain;
            save.save(*form, ++n);
        }
        QCoreApplication::processEvents();  // a spin box's error shows once its input is over
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Cannot create file \"" + path + "\". Permission denied");
        EXPECT_EQ(ReadBytes(path), before);

        SetMode(path, 0666);
        SetMode(folder.path(), 0555);
        answers = {path};
        {
            const testuser::TAsUnprivilegedUser plain;
            save.save(*form, ++n);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_NE(ReadBytes(path), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp-"), QStringList());
    }
    EXPECT_TRUE(ReadBytes(PathOf("kestrow.ini")).contains("CellWidth=12\r\n"));
    EXPECT_TRUE(ReadBytes(PathOf("level.map")).contains("[MapData]\r\nMapWidth=60\r\n"));  // after the old line
    EXPECT_TRUE(ReadBytes(PathOf("level.xsb")).startsWith(QByteArray(62, '#') + "\r\n#"));
}

}  // namespace
