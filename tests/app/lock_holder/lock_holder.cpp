// Another copy of the program as far as its folder's lock goes, in a process of its own, for the
// start-up tests: it says "ready", takes the lock of the folder it is given when told "lock", says
// what came of it ("held", "other", "refused" for its folder or "unusable" for what is at the lock
// file's path) and keeps it until its input ends, when it gives the lock up as the program does at
// its end.
#include "platform/os/ProgramLock.h"

#include <QString>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::cout << "ready" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line))
        return 0; // ended before it was told
    if (line != "lock")
        return 2;
    switch (vexa::os::LockProgramFolder(QString::fromLocal8Bit(argv[1]))) {
    case vexa::os::ProgramLock::Held:
        std::cout << "held" << std::endl;
        break;
    case vexa::os::ProgramLock::OtherCopy:
        std::cout << "other" << std::endl;
        break;
    case vexa::os::ProgramLock::Refused:
        std::cout << "refused" << std::endl;
        break;
    case vexa::os::ProgramLock::NotPermitted:
    case vexa::os::ProgramLock::LeadsNowhere:
    case vexa::os::ProgramLock::NotAFile:
    case vexa::os::ProgramLock::Unlockable:
        std::cout << "unusable" << std::endl;
        break;
    }
    while (std::getline(std::cin, line)) { }
    vexa::os::UnlockProgramFolder();
    return 0;
}
