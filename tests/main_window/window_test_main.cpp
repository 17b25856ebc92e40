#include <gtest/gtest.h>

#include "system_services/ole_session.h"

int main(int argc, char** argv) {
    const prismonth::OleSession ole = prismonth::InitializeOle();  // the window registers itself as a drop target
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
