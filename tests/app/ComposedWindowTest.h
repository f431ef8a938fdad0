#pragma once
// A main window with its features, recording its messages, and an empty folder to work in.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"

struct ComposedWindowTest : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    bool composed = (Composition::makeWindowFeatures(w), true);
    FakeMessages messages;
    QTemporaryDir dir;
    const QString root = QDir::cleanPath(dir.path());
};

// The same with every feature the program starts with (the tools, the editor's and the HTML
// commands too).
struct FullyComposedWindowTest : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    bool composed = (Composition::makeFeatures(w), true);
    FakeMessages messages;
    QTemporaryDir dir;
};
