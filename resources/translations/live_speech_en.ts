<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>liveSpeech.recent.count.none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>liveSpeech.category.recents</source>
        <translation>Recents</translation>
    </message>
    <message>
        <source>liveSpeech.category.saved</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>liveSpeech.toggle</source>
        <translation>Live Speech</translation>
    </message>
    <message>
        <source>liveSpeech.toggle.description</source>
        <translation>Type what you want to say and have it spoken aloud. Open Live Speech with the [icon] key or from the menu bar.</translation>
    </message>
    <message>
        <source>liveSpeech.toggle.description.icon</source>
        <translation>Live Speech</translation>
    </message>
    <message>
        <source>liveSpeech.toggle.description.fallback</source>
        <translation>Type what you want to say and have it spoken aloud.</translation>
    </message>
    <message>
        <source>liveSpeech.voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>liveSpeech.voice.systemVoice</source>
        <translation>System Voice</translation>
    </message>
    <message>
        <source>liveSpeech.fontSize</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>liveSpeech.header.savedPhrases</source>
        <translation>Saved Phrases</translation>
    </message>
    <message>
        <source>livespeech.categories.title</source>
        <translation>Phrase Categories</translation>
    </message>
    <message>
        <source>liveSpeech.category.add</source>
        <translation>Add Category…</translation>
    </message>
    <message>
        <source>liveSpeech.category.edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>liveSpeech.category.add.title</source>
        <translation>Add Category</translation>
    </message>
    <message>
        <source>liveSpeech.category.edit.title</source>
        <translation>Edit Category</translation>
    </message>
    <message>
        <source>liveSpeech.category.delete.button</source>
        <translation>Delete Category…</translation>
    </message>
    <message>
        <source>liveSpeech.category.delete</source>
        <translation>Delete Category</translation>
    </message>
    <message>
        <source>liveSpeech.category.name</source>
        <translation>Category Name</translation>
    </message>
    <message>
        <source>liveSpeech.category.taken</source>
        <translation>A category with this name already exists.</translation>
    </message>
    <message>
        <source>livespeech.category.title.menu</source>
        <translation>Move to Category</translation>
    </message>
    <message>
        <source>liveSpeech.phrases.noItems</source>
        <translation>No Phrases</translation>
    </message>
    <message>
        <source>liveSpeech.phrases.phraseNew</source>
        <translation>New Phrase</translation>
    </message>
    <message>
        <source>liveSpeech.refused.title</source>
        <translation>The change could not be saved</translation>
    </message>
    <message>
        <source>liveSpeech.refused.phraseSave</source>
        <translation>“%1” could not be saved in %2.</translation>
    </message>
    <message>
        <source>liveSpeech.refused.phraseDelete</source>
        <translation>“%1” could not be deleted from %2.</translation>
    </message>
    <message>
        <source>liveSpeech.refused.category</source>
        <translation>The category “%1” could not be saved.</translation>
    </message>
    <message>
        <source>liveSpeech.phrase.exists</source>
        <translation>This phrase is already in this category.</translation>
    </message>
    <message>
        <source>liveSpeech.phrase.delete</source>
        <translation>Delete Phrase</translation>
    </message>
    <message>
        <source>liveSpeech.update.phrase.category.fail.title</source>
        <translation>The phrase could not be moved</translation>
    </message>
    <message>
        <source>liveSpeech.update.phrase.category.fail</source>
        <translation>The phrase could not be moved to that category. You can delete it from this category instead.</translation>
    </message>
    <message>
        <source>liveSpeech.recent.max.title</source>
        <translation>Number of recent phrases</translation>
    </message>
    <message numerus="yes">
        <source>livespeech.deletePrompt.formatter</source>
        <translation>
            <numerusform>This category and its %n phrase will be deleted.</numerusform>
            <numerusform>This category and its %n phrases will be deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.house.fill</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.graduationcap.fill</source>
        <translation>School</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.studentdesk</source>
        <translation>Classroom</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.person.lanyardcard.fill</source>
        <translation>Badge</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.building.2.fill</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.dumbbell.fill</source>
        <translation>Gym</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.creditcard.fill</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.books.vertical.fill</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.fork.knife</source>
        <translation>Food</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.wineglass.fill</source>
        <translation>Drinks</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.stethoscope</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.pills.fill</source>
        <translation>Medicine</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.pawprint.fill</source>
        <translation>Pets</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.gamecontroller.fill</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.car.fill</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.video.fill</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.phone.fill</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.party.popper.fill</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.bed.double.fill</source>
        <translation>Bedroom</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.book.fill</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.heart.fill</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.exclamationmark.bubble.fill</source>
        <translation>Exclamation</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.questionmark.bubble.fill</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.airplane</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.train.side.front.car</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.moon.fill</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.sun.max.fill</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.figure.2.and.child.holdinghands</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.figure.2.left.holdinghands</source>
        <translation>Friends</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.clock</source>
        <translation>Recents</translation>
    </message>
    <message>
        <source>liveSpeech.symbolName.star</source>
        <translation>Saved</translation>
    </message>
</context>
</TS>
