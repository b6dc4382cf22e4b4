# Every test folder and what it links. Add a line when a module gets tests.
throng_test_dir(engine/math LIBS engine::math)
throng_test_dir(engine/core LIBS engine::core)
throng_test_dir(game/app LIBS game)
