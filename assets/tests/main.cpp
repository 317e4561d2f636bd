#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include "assets.h"

// The image plugins (JPEG, GIF, ICO) are found through the application.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  lafrance::initAssets();
  return RUN_ALL_TESTS();
}
