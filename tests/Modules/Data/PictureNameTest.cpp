// The names attached pictures are kept under in the pictures folder.
#include "Modules/Data/Pictures.h"
#include "SkilletBinder_MyDeclarations.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureName, NamesStayInsideThePicturesFolder)
{
    BadFileCharacters = "\\/:*?\"<>|";
    struct Case {
        const char *path;
        QString name;
    };
    const Case cases[] = {
        {"/home/ann/Photos/cake.jpg", "cake.jpg"},
        {"C:\\Photos\\cake.jpg", "cake.jpg"},
        {"../../escape.png", "escape.png"},
        {"/tmp/a:b*c?.png", "a b c .png"},
        {"/tmp/..", ""},
        {"/tmp/.", ""},
        {"/tmp/", ""},
        {"/tmp/   ", ""},
        {"/tmp/bad\nname.png", ""},
        {"/tmp/bell\x07.png", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttachedPictureName(c.path), c.name) << c.path;
    BadFileCharacters.clear();

    for (const char *name : {"cake.jpg", ".hidden.png", "crème brûlée.jpg"})
        EXPECT_TRUE(IsPlainPictureName(name)) << name;
    for (const char *name : {"", "..", "../cake.jpg", "sub/cake.jpg", "a\\b.jpg", "tab\there.jpg"})
        EXPECT_FALSE(IsPlainPictureName(name)) << name;
}

} // namespace
