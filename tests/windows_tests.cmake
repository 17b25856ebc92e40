# Tests that need the platform: they run on the 32-bit build under Wine.

add_executable(services_tests
    # services tests
)
target_include_directories(services_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(services_tests PRIVATE prismonth_services GTest::gtest_main)
gtest_discover_tests(services_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
