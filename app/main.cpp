// Wordwheel's entry point: everything happens in App.
#include "app/App.h"

int main(int argc, char** argv) {
    return ww::App::Main(argc, argv);
}
