/*
 * Gives search the keys of the name-recognition page and the text key that titles each of them.
 */
#include "Pages/Captions/NameRecognitionNavKeys.h"

std::vector<AnyNavKey> nameRecognitionSearchKeys() { return anyKeys<NameRecognitionNavKeys>(); }

const std::vector<SearchTitleLine>& nameRecognitionSearchTitles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SearchTitleLine> lines{
        {NameRecognitionNavKeys::AX_NAME_RECOGNITION, titledBy("nameRecognition.title")},
        {NameRecognitionNavKeys::AX_NAME_RECOGNITION_ADD, titledBy("nameRecognition.add.name")},
        {NameRecognitionNavKeys::AX_NAME_RECOGNITION_DELETE, titledBy("nameRecognition.delete.name")},
        {NameRecognitionNavKeys::AX_NAME_RECOGNITION_DELETE_ALL, titledBy("nameRecognition.delete.all")},
        {NameRecognitionNavKeys::AX_NAME_RECOGNITION_ONBOARDING, titledBy("nameRecognition.setup")},
    };
    return lines;
}
