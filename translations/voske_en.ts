<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Voske::BarEditor</name>
    <message>
        <source>小節(&amp;A)</source>
        <translation>Bar &amp;no.</translation>
    </message>
    <message>
        <source>Step Battle(&amp;B)</source>
        <translation>Step &amp;Battle</translation>
    </message>
    <message>
        <source>拍子パターン(&amp;R)</source>
        <translation>Ro&amp;ws</translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Left(&amp;L)</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>Right(&amp;R)</source>
        <translation>&amp;Right</translation>
    </message>
    <message>
        <source>Mirror(&amp;M)</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>1P側のみ(&amp;1)</source>
        <translation>&amp;1P only</translation>
    </message>
    <message>
        <source>2P側のみ(&amp;2)</source>
        <translation>&amp;2P only</translation>
    </message>
    <message>
        <source>両サイド(&amp;T)</source>
        <translation>Bo&amp;th</translation>
    </message>
    <message>
        <source>入力(&amp;I)</source>
        <translation>&amp;Input</translation>
    </message>
    <message>
        <source>削除(&amp;K)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>未入力あり</source>
        <translation>Not input</translation>
    </message>
    <message>
        <source>グリッドには、譜面が変わる前にクリックした入力前の変更が残っています。「入力」で譜面に書き込みます。</source>
        <translation>The grid holds changes clicked before the chart changed and not input yet. Input writes them into the chart.</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>Voske::BarPreviewDialog</name>
    <message>
        <source>小節プレビュー</source>
        <translation>Bar Preview</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Voske::BeatDetection</name>
    <message>
        <source>拍が見つかりません: %1</source>
        <translation>No beat found: %1</translation>
    </message>
    <message>
        <source>曲に音がありません。</source>
        <translation>the song is silent.</translation>
    </message>
    <message>
        <source>曲が短すぎます（%1 秒。%2 秒以上が必要です）。</source>
        <translation>the song is too short (%1 seconds; at least %2 are needed).</translation>
    </message>
    <message>
        <source>曲に音の立ち上がりがありません。</source>
        <translation>nothing in the song starts to sound.</translation>
    </message>
    <message>
        <source>はっきりした拍がありません。</source>
        <translation>the song has no steady beat.</translation>
    </message>
    <message>
        <source>譜面にステップがないため、曲に合わせられません。</source>
        <translation>The chart has no steps, so it cannot be fitted to the song.</translation>
    </message>
    <message>
        <source>譜面にテンポがないため、曲に合わせられません。テンポを入力するか、検出したテンポを適用してください。</source>
        <translation>The chart has no tempo, so it cannot be fitted to the song. Enter a tempo, or apply a detected one.</translation>
    </message>
    <message>
        <source>譜面のテンポ「%1」が正の数ではないため、曲に合わせられません。</source>
        <translation>The chart&apos;s tempo &quot;%1&quot; is not a positive number, so it cannot be fitted to the song.</translation>
    </message>
    <message>
        <source>譜面のテンポ「%1」が %2 BPM の範囲にないため、曲に合わせられません。</source>
        <translation>The chart&apos;s tempo &quot;%1&quot; is not from %2 BPM, so its steps cannot be fitted to the song.</translation>
    </message>
    <message>
        <source>このオフセットでは、譜面が曲の外にあります（オフセット %1 ms、曲の中のステップ %2 / %3。曲は %4 秒）。</source>
        <translation>At this offset the chart lies outside its song (offset %1 ms, %2 of %3 steps inside the song; the song is %4 seconds long).</translation>
    </message>
</context>
<context>
    <name>Voske::BeatDetectionJob</name>
    <message>
        <source>メモリが足りないため、処理を続けられませんでした。</source>
        <translation>There is not enough memory to go on.</translation>
    </message>
    <message>
        <source>処理を続けられませんでした: %1</source>
        <translation>The work could not go on: %1</translation>
    </message>
    <message>
        <source>処理を続けられませんでした。</source>
        <translation>The work could not go on.</translation>
    </message>
</context>
<context>
    <name>Voske::ChartFile</name>
    <message>
        <source>読込中</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Saving</translation>
    </message>
</context>
<context>
    <name>Voske::ChartPlayback</name>
    <message>
        <source>音なしで再生中</source>
        <translation>Playing without sound</translation>
    </message>
    <message>
        <source>音が出せません（%1）。再生は音なしで進みます。</source>
        <translation>No sound (%1). Playback goes on without it.</translation>
    </message>
    <message>
        <source>曲を読めません</source>
        <translation>Cannot read the song</translation>
    </message>
    <message>
        <source>曲を読み込み中</source>
        <translation>Reading the song</translation>
    </message>
    <message>
        <source>曲が設定されていません。</source>
        <translation>The chart has no song.</translation>
    </message>
    <message>
        <source>オフセット %1 ms</source>
        <translation>Offset %1 ms</translation>
    </message>
    <message>
        <source>曲の中で1小節目が始まる時刻です。再生中に Alt+←/→ で 1 ms、Alt+PageUp/PageDown（または Shift+Alt+←/→）で 10 ms ずつ動かせます。</source>
        <translation>The time in the song at which bar 1 begins. While playing, Alt+Left/Right move it by 1 ms, Alt+PageUp/PageDown (or Shift+Alt+Left/Right) by 10 ms.</translation>
    </message>
</context>
<context>
    <name>Voske::ChartRecorder</name>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
</context>
<context>
    <name>Voske::ChartSession</name>
    <message>
        <source>ファイル読み込みに失敗しました。<byte value="xd"/>
</source>
        <translation>The file could not be read.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>復元用の自動保存ができません。<byte value="xd"/>
</source>
        <translation>The chart cannot be autosaved for recovery.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>ファイルが保存されていません。保存しますか？</source>
        <translation>The chart is not saved. Save it?</translation>
    </message>
    <message>
        <source><byte value="xd"/>
は変更されています。保存しますか？</source>
        <translation><byte value="xd"/>
has changed. Save it?</translation>
    </message>
    <message>
        <source>QUIVファイルの保存</source>
        <translation>Save QUIV File</translation>
    </message>
    <message>
        <source>QUIVファイルを開く</source>
        <translation>Open QUIV File</translation>
    </message>
    <message>
        <source>QUIV ステップファイル(*.JUV)|*.JUV</source>
        <translation>QUIV step files (*.JUV)|*.JUV</translation>
    </message>
    <message>
        <source>復元ファイルを読み込めません。<byte value="xd"/>
</source>
        <translation>The recovery file cannot be read.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>前回保存されなかった譜面が残っています。復元しますか？</source>
        <translation>A chart that was not saved last time is left. Recover it?</translation>
    </message>
    <message>
        <source><byte value="xd"/>
は開いた後または保存した後に、ほかで変更されています。上書きすると、その変更は失われます。<byte value="xd"/>
<byte value="xd"/>
上書きしますか？（「いいえ」で別の名前で保存します）</source>
        <translation><byte value="xd"/>
has been changed elsewhere since it was opened or saved. Overwriting it loses those changes.<byte value="xd"/>
<byte value="xd"/>
Overwrite it? (No saves it under another name.)</translation>
    </message>
</context>
<context>
    <name>Voske::ChartTiming</name>
    <message>
        <source>テンポ「%1」が正の数ではないため再生できません。曲の情報でテンポを設定してください。</source>
        <translation>The tempo &quot;%1&quot; is not a positive number, so the chart cannot be played. Set the tempo in Song Info.</translation>
    </message>
    <message>
        <source>テンポ「%1」が %2 BPM の範囲にないため再生できません。曲の情報でテンポを設定してください。</source>
        <translation>The tempo &quot;%1&quot; is not from %2 BPM, so the chart cannot be played. Set the tempo in Song Info.</translation>
    </message>
</context>
<context>
    <name>Voske::ChartViewMenu</name>
    <message>
        <source>選択範囲を左右反転(&amp;M)</source>
        <translation>&amp;Mirror Selection</translation>
    </message>
    <message>
        <source>選択範囲を上下反転(&amp;F)</source>
        <translation>&amp;Flip Selection</translation>
    </message>
    <message>
        <source>選択範囲を左回転(&amp;L)</source>
        <translation>Rotate Selection &amp;Left</translation>
    </message>
    <message>
        <source>選択範囲を右回転(&amp;R)</source>
        <translation>Rotate Selection Ri&amp;ght</translation>
    </message>
    <message>
        <source>選択範囲の1P/2P入れ替え(&amp;S)</source>
        <translation>&amp;Swap 1P/2P in Selection</translation>
    </message>
    <message>
        <source>選択範囲をループ再生(&amp;L)</source>
        <translation>&amp;Loop Selection</translation>
    </message>
    <message>
        <source>記録モード(&amp;R)</source>
        <translation>&amp;Record Mode</translation>
    </message>
    <message>
        <source>拍で色分け(&amp;Q)</source>
        <translation>Colour by &amp;Beat</translation>
    </message>
    <message>
        <source>テストプレイ(&amp;T)</source>
        <translation>&amp;Test Play</translation>
    </message>
    <message>
        <source>オートプレイ(&amp;U)</source>
        <translation>A&amp;utoplay</translation>
    </message>
    <message>
        <source>足の配置(&amp;F)</source>
        <translation>&amp;Feet</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>Voske::ChartViewWindow</name>
    <message>
        <source>譜面ビュー</source>
        <translation>Chart View</translation>
    </message>
    <message>
        <source>ステップの切り替え</source>
        <translation>Toggle Step</translation>
    </message>
    <message>
        <source>選択範囲を左右反転</source>
        <translation>Mirror Selection</translation>
    </message>
    <message>
        <source>選択範囲を上下反転</source>
        <translation>Flip Selection</translation>
    </message>
    <message>
        <source>選択範囲を左回転</source>
        <translation>Rotate Selection Left</translation>
    </message>
    <message>
        <source>選択範囲を右回転</source>
        <translation>Rotate Selection Right</translation>
    </message>
    <message>
        <source>選択範囲の1P/2P入れ替え</source>
        <translation>Swap 1P/2P in Selection</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>選択範囲の削除</source>
        <translation>Delete Selection</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>選択範囲を上へ移動</source>
        <translation>Move Selection Up</translation>
    </message>
    <message>
        <source>選択範囲を下へ移動</source>
        <translation>Move Selection Down</translation>
    </message>
    <message>
        <source>記録中：1～4／5～8（D F J K／矢印キー）で、押した時の行にステップを書きます</source>
        <translation>Recording: 1-4 / 5-8 (D F J K / arrow keys) write a step on the row where they are pressed</translation>
    </message>
    <message>
        <source>クリップボードのテキストが大きすぎるため貼り付けられません（%1 KB。小節の行は %2 KB までです）。</source>
        <translation>The text on the clipboard is too large to paste (%1 KB; bar lines take at most %2 KB).</translation>
    </message>
    <message>
        <source>この先に足の流れの注意はありません。</source>
        <translation>No flow warning after this row.</translation>
    </message>
    <message>
        <source>この前に足の流れの注意はありません。</source>
        <translation>No flow warning before this row.</translation>
    </message>
    <message>
        <source>同じ足で続けて踏みます（ダブルステップ）</source>
        <translation>the same foot steps twice in a row (a doublestep)</translation>
    </message>
    <message>
        <source>次のステップで抜けられないクロスオーバーです</source>
        <translation>a crossover the next step can leave only by a doublestep</translation>
    </message>
    <message>
        <source>同じ足で同じパネルを速く踏みます（速い縦連）</source>
        <translation>one foot on one panel again, too fast (a fast jack)</translation>
    </message>
    <message>
        <source>小節 %1 行 %2: %3</source>
        <translation>Bar %1 row %2: %3</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>記録は止まりました。記録のキーは何も書きません。Ctrl+R または Esc で記録モードを終えます</source>
        <translation>Recording has stopped. The record keys write nothing. Ctrl+R or Esc ends record mode</translation>
    </message>
    <message>
        <source>譜面の端を越えるため、選択範囲を移動できません。</source>
        <translation>The selection cannot move past the end of the chart.</translation>
    </message>
    <message>
        <source>移動先の行に選択範囲外のステップがあるため、選択範囲を移動できません。選択範囲を広げてから移動してください。</source>
        <translation>The selection cannot move: a row it would move onto holds a step outside it. Grow the selection first.</translation>
    </message>
</context>
<context>
    <name>Voske::ConvertToCouple</name>
    <message>
        <source>複写中(1P-&gt;2P)</source>
        <translation>Copying (1P-&gt;2P)</translation>
    </message>
</context>
<context>
    <name>Voske::CopyBarsDialog</name>
    <message>
        <source>コピー範囲の設定</source>
        <translation>Copy Bars</translation>
    </message>
    <message>
        <source>複写元：開始(&amp;S)</source>
        <translation>&amp;Start bar</translation>
    </message>
    <message>
        <source>複写元：終了(&amp;E)</source>
        <translation>&amp;End bar</translation>
    </message>
    <message>
        <source>複写先(&amp;T)</source>
        <translation>&amp;To bar</translation>
    </message>
    <message>
        <source>1P側(&amp;1)</source>
        <translation>&amp;1P side</translation>
    </message>
    <message>
        <source>2P側(&amp;2)</source>
        <translation>&amp;2P side</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Voske::DetectTempoDialog</name>
    <message>
        <source>テンポとオフセットの検出</source>
        <translation>Detect Tempo and Offset</translation>
    </message>
    <message>
        <source>曲: %1</source>
        <translation>Song: %1</translation>
    </message>
    <message>
        <source>中止(&amp;T)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>テンポ</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>確からしさ</source>
        <translation>Confidence</translation>
    </message>
    <message>
        <source>譜面に合わせる(&amp;F)</source>
        <translation>&amp;Fit to Chart</translation>
    </message>
    <message>
        <source>適用(&amp;A)</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>閉じる(&amp;L)</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>曲のテンポとオフセットを調べています...</source>
        <translation>Finding the song&apos;s tempo and offset...</translation>
    </message>
    <message>
        <source>曲を読み込んでいます...</source>
        <translation>Reading the song...</translation>
    </message>
    <message>
        <source>譜面のステップを曲に合わせています...</source>
        <translation>Fitting the chart&apos;s steps to the song...</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>見つかった読み方です（上ほど確か）。選んで「適用」を押してください。</source>
        <translation>The readings found, the surest first. Choose one and press Apply.</translation>
    </message>
    <message>
        <source>テンポ %1、オフセット %2 ms を譜面に適用しました。</source>
        <translation>Applied tempo %1 and offset %2 ms to the chart.</translation>
    </message>
    <message>
        <source>譜面のテンポ %1 では、ステップが曲とほとんど合いません。譜面のテンポか曲が違うかもしれません。</source>
        <translation>At the chart&apos;s tempo %1 its steps hardly fit the song. The chart&apos;s tempo or the song may be wrong.</translation>
    </message>
    <message>
        <source>譜面のテンポ %1 で、ステップが曲に最も合うオフセットです。今のオフセット（%2 ms）から %3 ms 離れています。</source>
        <translation>At the chart&apos;s tempo %1, the offset at which its steps best fit the song. It is %3 ms from the current offset (%2 ms).</translation>
    </message>
    <message>
        <source>譜面のテンポ %1 で、今のオフセットの近くでステップが曲に最も合うオフセットです（今から %2 ms）。</source>
        <translation>At the chart&apos;s tempo %1, the offset near the current one at which its steps best fit the song (%2 ms from it).</translation>
    </message>
    <message>
        <source>1小節より離れた %1 ms（今から %2 ms）の方が合います。選ぶときは一覧の2行目を選んでください。</source>
        <translation> %1 ms, more than a bar away (%2 ms from the current offset), fits better. To use it, choose the second row of the list.</translation>
    </message>
    <message>
        <source>それでも適用しますか?</source>
        <translation>Apply it all the same?</translation>
    </message>
    <message>
        <source>−1拍</source>
        <translation>−1 Beat</translation>
    </message>
    <message>
        <source>オフセットを1拍前へ</source>
        <translation>Offset One Beat Earlier</translation>
    </message>
    <message>
        <source>+1拍</source>
        <translation>+1 Beat</translation>
    </message>
    <message>
        <source>オフセットを1拍後へ</source>
        <translation>Offset One Beat Later</translation>
    </message>
    <message>
        <source>半拍</source>
        <translation>Half Beat</translation>
    </message>
    <message>
        <source>オフセットを半拍後へ</source>
        <translation>Offset Half a Beat Later</translation>
    </message>
    <message>
        <source>譜面のオフセットを %1 ms にしました。</source>
        <translation>The chart&apos;s offset is now %1 ms.</translation>
    </message>
</context>
<context>
    <name>Voske::ExternalApps</name>
    <message>
        <source>アプリケーションを起動できませんでした。<byte value="xd"/>
</source>
        <translation>The program could not be started.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>Voske::FileWrite</name>
    <message>
        <source>ファイル書き込みに失敗しました。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>ファイル書き込みに失敗しました (%1)</source>
        <translation>The file could not be written (%1)</translation>
    </message>
</context>
<context>
    <name>Voske::GstSongDecoder</name>
    <message>
        <source>音声ファイル「%1」を読み込めません: %2</source>
        <translation>Cannot read the song file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>デコーダーが応答しません。</source>
        <translation>The decoder does not answer.</translation>
    </message>
    <message>
        <source>音声ファイル「%1」が見つかりません。</source>
        <translation>The song file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>音声ファイル「%1」はリンク先のないリンクです。</source>
        <translation>The audio file &quot;%1&quot; is a link to nothing.</translation>
    </message>
    <message>
        <source>音声ファイル「%1」はフォルダです。</source>
        <translation>The audio file &quot;%1&quot; is a folder.</translation>
    </message>
    <message>
        <source>音声ファイル「%1」は通常のファイルではありません（パイプやデバイスなど）。</source>
        <translation>The audio file &quot;%1&quot; is not a regular file (a pipe, a device or the like).</translation>
    </message>
    <message>
        <source>音声ファイル「%1」を読む権限がありません。</source>
        <translation>There is no permission to read the audio file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Voske::HelpWindow</name>
    <message>
        <source>QUIV Step Editor ヘルプ</source>
        <translation>QUIV Step Editor Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>閉じる(&amp;X)</source>
        <translation>Close (&amp;X)</translation>
    </message>
    <message>
        <source>&lt;h3&gt;ヘルプファイルが見つかりません&lt;/h3&gt;&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;ヘルプファイル VOSKE.HLP をプログラムと同じフォルダに置いてください。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;The help file was not found&lt;/h3&gt;&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;Put the help file in the program&apos;s folder.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Voske::LanguageMenu</name>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>次回の起動から英語で表示します。</source>
        <translation>The interface will be in English from the next start.</translation>
    </message>
    <message>
        <source>次回の起動から日本語で表示します。</source>
        <translation>The interface will be in Japanese from the next start.</translation>
    </message>
    <message>
        <source>English（利用できません）</source>
        <translation>English (unavailable)</translation>
    </message>
</context>
<context>
    <name>Voske::MainWindow</name>
    <message>
        <source>ステップ(&amp;L)</source>
        <translation>Ste&amp;ps</translation>
    </message>
    <message>
        <source>小節毎のステップリストです。</source>
        <translation>The chart&apos;s steps, one line per bar and side.</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>SM形式で書き出し(&amp;E)...</source>
        <translation>&amp;Export SM...</translation>
    </message>
    <message>
        <source>SM形式から読み込み(&amp;I)...</source>
        <translation>&amp;Import SM...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>曲(&amp;S)</source>
        <translation>Son&amp;g</translation>
    </message>
    <message>
        <source>曲情報の設定(&amp;I)</source>
        <translation>Song &amp;Info...</translation>
    </message>
    <message>
        <source>音声ファイルの設定(&amp;M)...</source>
        <translation>Song &amp;File...</translation>
    </message>
    <message>
        <source>ステップ(&amp;S)</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>小節プレビュー(&amp;P)</source>
        <translation>Bar &amp;Preview</translation>
    </message>
    <message>
        <source>小節単位でずらす(&amp;S)</source>
        <translation>&amp;Slide Bars...</translation>
    </message>
    <message>
        <source>小節単位でコピー(&amp;C)</source>
        <translation>&amp;Copy Bars...</translation>
    </message>
    <message>
        <source>圧縮(&amp;O)</source>
        <translation>C&amp;ompress</translation>
    </message>
    <message>
        <source>SingleをCoupleに変換(&amp;V)</source>
        <translation>Con&amp;vert Single to Couple</translation>
    </message>
    <message>
        <source>各種情報(&amp;B)</source>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>小節(&amp;B)</source>
        <translation>B&amp;ar</translation>
    </message>
    <message>
        <source>左90度回転(&amp;L)</source>
        <translation>Rotate &amp;Left</translation>
    </message>
    <message>
        <source>右90度回転(&amp;R)</source>
        <translation>Rotate &amp;Right</translation>
    </message>
    <message>
        <source>180度回転(&amp;M)</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>前後反転(&amp;V)</source>
        <translation>Flip &amp;Vertical</translation>
    </message>
    <message>
        <source>左右反転(&amp;H)</source>
        <translation>Flip &amp;Horizontal</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>譜面ビュー(&amp;W)</source>
        <translation>&amp;Chart View</translation>
    </message>
    <message>
        <source>再生/停止(&amp;P)</source>
        <translation>&amp;Play/Stop</translation>
    </message>
    <message>
        <source>アシストティック(&amp;A)</source>
        <translation>&amp;Assist Tick</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>スキンの選択(&amp;S)</source>
        <translation>&amp;Select Skin...</translation>
    </message>
    <message>
        <source>スキン作成(&amp;M)</source>
        <translation>&amp;Make Skin...</translation>
    </message>
    <message>
        <source>設定のインポート(&amp;I)</source>
        <translation>&amp;Import Settings...</translation>
    </message>
    <message>
        <source>アプリケーションの登録(&amp;R)</source>
        <translation>&amp;Register Programs...</translation>
    </message>
    <message>
        <source>QUIV起動(&amp;D)</source>
        <translation>Start &amp;QUIV</translation>
    </message>
    <message>
        <source>QUIVで見る(&amp;V)</source>
        <translation>&amp;View in QUIV</translation>
    </message>
    <message>
        <source>P3X Unlinker起動(&amp;U)</source>
        <translation>Start P3X &amp;Unlinker</translation>
    </message>
    <message>
        <source>P3X譜面エディタ起動(&amp;E)</source>
        <translation>Start P3X Chart &amp;Editor</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>テンポとオフセットの検出(&amp;D)...</source>
        <translation>&amp;Detect Tempo and Offset...</translation>
    </message>
    <message>
        <source>オフセットを1拍前へ(&amp;B)</source>
        <translation>Offset One &amp;Beat Earlier</translation>
    </message>
    <message>
        <source>オフセットを1拍後へ(&amp;N)</source>
        <translation>Offset One Beat Later (&amp;N)</translation>
    </message>
    <message>
        <source>テストプレイの設定(&amp;P)...</source>
        <translation>&amp;Test Play Settings...</translation>
    </message>
    <message>
        <source>曲から下書き(&amp;G)...</source>
        <translation>&amp;Draft from Song...</translation>
    </message>
</context>
<context>
    <name>Voske::MenuCommands</name>
    <message>
        <source>曲情報の設定</source>
        <translation>Song Info</translation>
    </message>
    <message>
        <source>小節単位でずらす</source>
        <translation>Slide Bars</translation>
    </message>
    <message>
        <source>小節単位でコピー</source>
        <translation>Copy Bars</translation>
    </message>
    <message>
        <source>圧縮</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>SingleをCoupleに変換</source>
        <translation>Convert Single to Couple</translation>
    </message>
</context>
<context>
    <name>Voske::MusicInfoDialog</name>
    <message>
        <source>曲・譜面の情報</source>
        <translation>Song Info</translation>
    </message>
    <message>
        <source>曲名(&amp;T)</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>アーティスト(&amp;A)</source>
        <translation>&amp;Artist</translation>
    </message>
    <message>
        <source>コメント(&amp;C)</source>
        <translation>&amp;Comment</translation>
    </message>
    <message>
        <source>モード(&amp;E)</source>
        <translation>Mod&amp;e</translation>
    </message>
    <message>
        <source>プレイヤー数(&amp;P)</source>
        <translation>&amp;Players</translation>
    </message>
    <message>
        <source>難易度(&amp;D)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>テンポ(&amp;E)</source>
        <translation>Te&amp;mpo</translation>
    </message>
    <message>
        <source>アーティスト・テンポを記憶(&amp;R)</source>
        <translation>&amp;Remember artist, tempo</translation>
    </message>
    <message>
        <source>閉じる(&amp;L)</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>曲名を入力します。</source>
        <translation>The song&apos;s title.</translation>
    </message>
    <message>
        <source>アーティスト名を入力します。</source>
        <translation>The artist&apos;s name.</translation>
    </message>
    <message>
        <source>コメントが書けます。</source>
        <translation>A comment of your own.</translation>
    </message>
    <message>
        <source>モードを選択します。</source>
        <translation>The mode.</translation>
    </message>
    <message>
        <source>プレイヤー数(Single/Couple/Double)の指定です。</source>
        <translation>The players: Single, Couple or Double.</translation>
    </message>
    <message>
        <source>脚譜の難易度の指定です。</source>
        <translation>The chart&apos;s difficulty.</translation>
    </message>
    <message>
        <source>初代JUVにあったバージョンかどうかを識別するマークです。</source>
        <translation>Marks a chart that was in the first JUV version.</translation>
    </message>
    <message>
        <source>テンポ設定です。</source>
        <translation>The tempo in beats per minute.</translation>
    </message>
    <message>
        <source>2Pサイドのデータは削除されます。</source>
        <translation>The 2P side&apos;s steps will be deleted.</translation>
    </message>
    <message>
        <source>よろしいですか？</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>曲名の「%1」はファイルに保存できない文字のため、アーティスト・テンポを記憶できません。</source>
        <translation>&quot;%1&quot; in the title cannot be saved in the file, so the artist and tempo cannot be remembered.</translation>
    </message>
    <message>
        <source>この曲名ではアーティスト・テンポを記憶できません。</source>
        <translation>The artist and tempo cannot be remembered under this title.</translation>
    </message>
    <message>
        <source>「%1」はファイルに保存できない文字のため、アーティスト・テンポを記憶できません。</source>
        <translation>&quot;%1&quot; cannot be saved in the file, so the artist and tempo cannot be remembered.</translation>
    </message>
    <message>
        <source>1.0 Version(&amp;V)</source>
        <translation>1.0 &amp;Version</translation>
    </message>
</context>
<context>
    <name>Voske::PlayResultDialog</name>
    <message>
        <source>早い −%1 ms</source>
        <translation>early −%1 ms</translation>
    </message>
    <message>
        <source>遅い +%1 ms</source>
        <translation>late +%1 ms</translation>
    </message>
    <message>
        <source>マーベラス</source>
        <translation>Marvelous</translation>
    </message>
    <message>
        <source>パーフェクト</source>
        <translation>Perfect</translation>
    </message>
    <message>
        <source>グレート</source>
        <translation>Great</translation>
    </message>
    <message>
        <source>グッド</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>ブー</source>
        <translation>Boo</translation>
    </message>
    <message>
        <source>ミス</source>
        <translation>Miss</translation>
    </message>
    <message>
        <source>テストプレイの結果</source>
        <translation>Test Play Results</translation>
    </message>
    <message>
        <source>最大コンボ: %1</source>
        <translation>Longest combo: %1</translation>
    </message>
    <message>
        <source>スコア: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>ステップを踏んだキーがありません。</source>
        <translation>No key took a step.</translation>
    </message>
    <message>
        <source>平均 %1 ms、中央値 %2 ms、ばらつき %3 ms（負は早い）</source>
        <translation>Mean %1 ms, median %2 ms, spread %3 ms (negative is early)</translation>
    </message>
    <message>
        <source>オフセットに反映(&amp;O)</source>
        <translation>Apply to &amp;Offset</translation>
    </message>
    <message>
        <source>押した時刻の中央値（%1 ms）だけ、譜面のオフセットを動かします。</source>
        <translation>Moves the chart&apos;s offset by the median error of the presses (%1 ms).</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>譜面のオフセットを %1 ms 動かしました。</source>
        <translation>The chart&apos;s offset moved by %1 ms.</translation>
    </message>
</context>
<context>
    <name>Voske::PlaybackRateMenu</name>
    <message>
        <source>再生速度</source>
        <translation>Playback Speed</translation>
    </message>
</context>
<context>
    <name>Voske::PlaytestOptionsDialog</name>
    <message>
        <source>テストプレイの設定</source>
        <translation>Test Play Settings</translation>
    </message>
    <message>
        <source>判定の幅（ミリ秒、前後とも）</source>
        <translation>Judgement windows (ms, early or late)</translation>
    </message>
    <message>
        <source>キー（1組目は 1P、2組目は 1P か Double の 2P）</source>
        <translation>Keys (first set 1P; second set 1P, or 2P on a Double chart)</translation>
    </message>
    <message>
        <source>既定に戻す(&amp;D)</source>
        <translation>&amp;Defaults</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>判定の幅は、上から順に広くしてください。</source>
        <translation>Each window must be wider than the one above it.</translation>
    </message>
    <message>
        <source>キーをすべて決めてください。</source>
        <translation>Choose every key.</translation>
    </message>
    <message>
        <source>キー「%1」が二度使われています。</source>
        <translation>The key &quot;%1&quot; is used twice.</translation>
    </message>
</context>
<context>
    <name>Voske::Playtester</name>
    <message>
        <source>テストプレイ中：%1／%2 で踏みます。Esc で終わります</source>
        <translation>Test play: step with %1 or %2; Esc ends it</translation>
    </message>
</context>
<context>
    <name>Voske::QtSoundOutput</name>
    <message>
        <source>音声出力装置がありません</source>
        <translation>No sound output device</translation>
    </message>
    <message>
        <source>音声出力装置「%1」は 44.1 kHz 16 ビット ステレオを再生できません</source>
        <translation>The sound output device &quot;%1&quot; cannot play 44.1 kHz 16-bit stereo</translation>
    </message>
    <message>
        <source>音声出力装置「%1」を開けません</source>
        <translation>Cannot open the sound output device &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Voske::Questions</name>
    <message>
        <source>MSD-Styleで保存しますか？</source>
        <translation>Save in MSD-Style?</translation>
    </message>
    <message>
        <source>MSD-Styleでは3つ以上のパネルを同時に踏むステップを保存できません。該当する行は空になります。保存しますか？</source>
        <translation>MSD-Style cannot hold steps on three or more panels at once. Those rows will be empty. Save?</translation>
    </message>
    <message>
        <source>次の文字はファイルに保存できないため「?」になります。<byte value="xd"/>
%1<byte value="xd"/>
保存しますか？</source>
        <translation>These characters cannot be saved in the file and become &quot;?&quot;:<byte value="xd"/>
%1<byte value="xd"/>
Save?</translation>
    </message>
    <message>
        <source>何小節ずらしますか？</source>
        <translation>Slide every bar by how many bars?</translation>
    </message>
    <message>
        <source>保存しますか？</source>
        <translation>Save the chart?</translation>
    </message>
</context>
<context>
    <name>Voske::RegisterAppDialog</name>
    <message>
        <source>アプリケーションの登録</source>
        <translation>Register Programs</translation>
    </message>
    <message>
        <source>参照(&amp;B)</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>参照(&amp;R)</source>
        <translation>B&amp;rowse...</translation>
    </message>
    <message>
        <source>P3X譜面エディタ(&amp;E)</source>
        <translation>P3X Chart &amp;Editor</translation>
    </message>
    <message>
        <source>参照(&amp;O)</source>
        <translation>Br&amp;owse...</translation>
    </message>
    <message>
        <source>P3X譜面エディタ(P3XEDIT.EXE)|P3XEDIT.EXE</source>
        <translation>P3X Chart Editor (P3XEDIT.EXE)|P3XEDIT.EXE</translation>
    </message>
    <message>
        <source>登録完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>アプリケーションの指定</source>
        <translation>Choose the Program</translation>
    </message>
</context>
<context>
    <name>Voske::RowSpanText</name>
    <message>
        <source>小節%1 行%2</source>
        <translation>Bar %1 row %2</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1, %2行</source>
        <translation>%1, %2 rows</translation>
    </message>
    <message>
        <source>%1, %2行（%3小節）</source>
        <translation>%1, %2 rows (%3 bars)</translation>
    </message>
    <message>
        <source>%1, %2行（%3小節と%4行）</source>
        <translation>%1, %2 rows (%3 bars and %4 rows)</translation>
    </message>
</context>
<context>
    <name>Voske::SelectSkinDialog</name>
    <message>
        <source>スキンの選択</source>
        <translation>Select Skin</translation>
    </message>
    <message>
        <source>スキン(&amp;S)</source>
        <translation>&amp;Skins</translation>
    </message>
    <message>
        <source>スキン名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>画像プレビュー</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Voske::SelectSmChartDialog</name>
    <message>
        <source>譜面の選択</source>
        <translation>Choose a Chart</translation>
    </message>
    <message>
        <source>読み込む譜面(&amp;C):</source>
        <translation>&amp;Chart to read:</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>スタイル</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>難易度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>ステップ数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>読み込めない譜面: %1</source>
        <translation>Unreadable chart: %1</translation>
    </message>
    <message>
        <source>すべて読み込む(&amp;A)</source>
        <translation>Import &amp;all</translation>
    </message>
</context>
<context>
    <name>Voske::SettingsImport</name>
    <message>
        <source>取り込まない</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>アーティストだけ取り込む</source>
        <translation>Artist only</translation>
    </message>
    <message>
        <source>テンポだけ取り込む</source>
        <translation>Tempo only</translation>
    </message>
    <message>
        <source>全て取り込む</source>
        <translation>Artist and tempo</translation>
    </message>
</context>
<context>
    <name>Voske::SettingsImportDialog</name>
    <message>
        <source>設定ファイルの取り込み</source>
        <translation>Import Settings</translation>
    </message>
    <message>
        <source>取り込むファイル(&amp;F)</source>
        <translation>&amp;File to import</translation>
    </message>
    <message>
        <source>参照(&amp;B)</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>読み込む(&amp;R)</source>
        <translation>&amp;Read</translation>
    </message>
    <message>
        <source>登録されているデータ(&amp;D)</source>
        <translation>&amp;Data in the file</translation>
    </message>
    <message>
        <source>曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>アーティスト</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>テンポ</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>インポート設定</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>このデータを(&amp;I)</source>
        <translation>&amp;With this entry</translation>
    </message>
    <message>
        <source>インポート開始(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>取り込む設定ファイルの指定</source>
        <translation>Settings File to Import</translation>
    </message>
    <message>
        <source>設定ファイル(*.INI)|*.INI</source>
        <translation>Settings files (*.INI)|*.INI</translation>
    </message>
    <message>
        <source>ファイル読み込みに失敗しました。</source>
        <translation>The file could not be read.</translation>
    </message>
</context>
<context>
    <name>Voske::SkinMakerDialog</name>
    <message>
        <source>スキン作成</source>
        <translation>Make Skin</translation>
    </message>
    <message>
        <source>スキンのディレクトリ</source>
        <translation>Skin folder</translation>
    </message>
    <message>
        <source>メインウィンドウ背景(&amp;M)</source>
        <translation>&amp;Main window background</translation>
    </message>
    <message>
        <source>プレビューウィンドウ背景(&amp;P)</source>
        <translation>&amp;Preview background</translation>
    </message>
    <message>
        <source>プレビュー左矢印(&amp;L)</source>
        <translation>Preview &amp;Left arrow</translation>
    </message>
    <message>
        <source>プレビュー後矢印(&amp;B)</source>
        <translation>Preview &amp;Back arrow</translation>
    </message>
    <message>
        <source>プレビュー前矢印(&amp;F)</source>
        <translation>Preview &amp;Front arrow</translation>
    </message>
    <message>
        <source>プレビュー右矢印(&amp;R)</source>
        <translation>Preview &amp;Right arrow</translation>
    </message>
    <message>
        <source>ファイル選択(&amp;S)</source>
        <translation>&amp;Select a file</translation>
    </message>
    <message>
        <source>スキン名(&amp;N)</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>作者(&amp;A)</source>
        <translation>&amp;Author</translation>
    </message>
    <message>
        <source>説明(&amp;E)</source>
        <translation>D&amp;escription</translation>
    </message>
    <message>
        <source>色設定(&amp;O)</source>
        <translation>C&amp;olour...</translation>
    </message>
    <message>
        <source>完了(&amp;F)</source>
        <translation>&amp;Done</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Voske::SmExport</name>
    <message>
        <source>テンポ「%1」が正の数ではないため、SM形式で書き出せません。</source>
        <translation>The tempo &quot;%1&quot; is not a positive number, so the chart cannot be written as an SM file.</translation>
    </message>
    <message>
        <source>テンポ「%1」が %2 BPM の範囲にないため、SM形式で書き出せません。</source>
        <translation>The tempo &quot;%1&quot; is not from %2 BPM, so the chart cannot be written as an SM file.</translation>
    </message>
    <message>
        <source>書き出す譜面がありません</source>
        <translation>There is no chart to export</translation>
    </message>
    <message>
        <source>「%1」と「%2」は曲名が違うため、一つの曲に書き出せません（「%3」と「%4」）</source>
        <translation>“%1” and “%2” have different titles and cannot go into one song (“%3” and “%4”)</translation>
    </message>
    <message>
        <source>「%1」と「%2」は曲が違うため、一つの曲に書き出せません（「%3」と「%4」）</source>
        <translation>“%1” and “%2” have different songs and cannot go into one song (“%3” and “%4”)</translation>
    </message>
</context>
<context>
    <name>Voske::SmFile</name>
    <message>
        <source>%1行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（StepMania の譜面は %1 MB までです）</source>
        <translation>The file is too large (StepMania charts are up to %1 MB)</translation>
    </message>
    <message>
        <source>#%1「%2」</source>
        <translation>#%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>ノートが多すぎます</source>
        <translation>Too many notes</translation>
    </message>
    <message>
        <source>#NOTES の項目が足りません</source>
        <translation>#NOTES has too few fields</translation>
    </message>
    <message>
        <source>#NOTES がありません</source>
        <translation>There is no #NOTES</translation>
    </message>
    <message>
        <source>StepMania の譜面 (.sm/.ssc) ではありません</source>
        <translation>Not a StepMania chart (.sm/.ssc)</translation>
    </message>
    <message>
        <source>ファイル読み込みに失敗しました。</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>譜面が多すぎます（%1 個まで）</source>
        <translation>Too many charts (at most %1)</translation>
    </message>
</context>
<context>
    <name>Voske::SmImport</name>
    <message>
        <source>譜面 %1 はありません</source>
        <translation>There is no chart %1</translation>
    </message>
    <message>
        <source>譜面 %1 のスタイル「%2」は読み込めません（読み込めるのは dance-single、dance-couple、dance-double です）</source>
        <translation>Chart %1 has the style &quot;%2&quot;, which cannot be read (dance-single, dance-couple and dance-double can)</translation>
    </message>
    <message>
        <source>曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>アーティスト</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>%1に %2 の「%3」</source>
        <translation>%1 from %2: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>譜面 %1 は読み込めない譜面です: %2</source>
        <translation>Chart %1 cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>Voske::SmImportFlow</name>
    <message>
        <source>読み込める譜面がありません（読み込めるのは dance-single、dance-couple、dance-double です）</source>
        <translation>No chart can be read (dance-single, dance-couple and dance-double can)</translation>
    </message>
</context>
<context>
    <name>Voske::SmMenuCommands</name>
    <message>
        <source>SM形式で書き出し</source>
        <translation>Export SM</translation>
    </message>
    <message>
        <source>StepMania 譜面(*.sm)|*.sm;*.SM</source>
        <translation>StepMania charts (*.sm)|*.sm;*.SM</translation>
    </message>
    <message>
        <source>SM形式で書き出しました。次の内容はSM形式で表せません。<byte value="xd"/>
</source>
        <translation>Exported as SM. The SM format cannot hold the following.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>SM形式から読み込み</source>
        <translation>Import SM</translation>
    </message>
    <message>
        <source>StepMania 譜面(*.sm;*.ssc)|*.sm;*.ssc;*.SM;*.SSC</source>
        <translation>StepMania charts (*.sm;*.ssc)|*.sm;*.ssc;*.SM;*.SSC</translation>
    </message>
    <message>
        <source>StepMania 譜面(*.ssc)|*.ssc;*.SSC</source>
        <translation>StepMania chart (*.ssc)|*.ssc;*.SSC</translation>
    </message>
    <message>
        <source>譜面ファイルを書き込むフォルダ</source>
        <translation>Folder for the chart files</translation>
    </message>
    <message>
        <source>SM形式で書き出しました：%1</source>
        <translation>Exported to SM: %1</translation>
    </message>
</context>
<context>
    <name>Voske::SmReport</name>
    <message>
        <source> ほか</source>
        <translation> and more</translation>
    </message>
    <message>
        <source>（小節 %1）</source>
        <translation> (bars %1)</translation>
    </message>
    <message>
        <source>%1 %2個%3は保持されません</source>
        <translation>%1 ×%2%3 not kept</translation>
    </message>
    <message>
        <source>ステップバトルの小節 %1小節%2は通常の小節として書き出しました</source>
        <translation>%1 Step Battle bars%2 written as normal bars</translation>
    </message>
    <message>
        <source>シングル譜面の2P側のステップ %1小節%2は書き出していません</source>
        <translation>2P steps of a Single chart in %1 bars%2 not written</translation>
    </message>
    <message>
        <source>%1 %2文字</source>
        <translation>%1: %2 characters</translation>
    </message>
    <message>
        <source>譜面の文字コードにない文字を「?」にしました: %1</source>
        <translation>Characters the chart file&apos;s code page lacks made &quot;?&quot;: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>譜面の文字コードにない文字があるため、%1を使いました</source>
        <translation>Characters the chart file&apos;s code page lacks, so used %1</translation>
    </message>
    <message>
        <source>副題「%1」は保持されません</source>
        <translation>Subtitle &quot;%1&quot; not kept</translation>
    </message>
    <message>
        <source>難易度名「%1」は保持されません（モード %2 にしました）</source>
        <translation>Difficulty name &quot;%1&quot; not kept (made mode %2)</translation>
    </message>
    <message>
        <source>レベル %1 はこの譜面形式にないため %2 にしました</source>
        <translation>Meter %1 does not exist in this chart format, made %2</translation>
    </message>
    <message>
        <source>オフセット %1秒は保持されません</source>
        <translation>Offset of %1 s not kept</translation>
    </message>
    <message>
        <source>読めないタイミングの値 %1個は使いません: %2</source>
        <translation>%1 unreadable timing values not used: %2</translation>
    </message>
    <message>
        <source>テンポとして使えない値 %1個%2は使いません: %3</source>
        <translation>%1 values unusable as tempo%2 not used: %3</translation>
    </message>
    <message>
        <source>#BPMS が拍の順に並んでいないため、拍の順に読みました</source>
        <translation>#BPMS is not in beat order, read in beat order</translation>
    </message>
    <message>
        <source>テンポ変化</source>
        <translation>Tempo change</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ディレイ</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>ワープ</source>
        <translation>Warp</translation>
    </message>
    <message>
        <source>フェイク区間</source>
        <translation>Fake segment</translation>
    </message>
    <message>
        <source>列数の違う行 %1個%2は、ある列だけを読みました</source>
        <translation>%1 rows of another width%2, only the columns there were read</translation>
    </message>
    <message>
        <source>列数の違う行 %1個%2は、ある列だけを読みました（余る列のノート%3個は保持されません）</source>
        <translation>%1 rows of another width%2, only the columns there were read (%3 notes in extra columns not kept)</translation>
    </message>
    <message>
        <source>ワープ・フェイク区間の中のステップ %1個%2は判定されないため除きました</source>
        <translation>%1 steps inside warps or fake segments%2 are never judged, left out</translation>
    </message>
    <message>
        <source>16分の位置にないステップ %1個%2を近い16分へ移しました</source>
        <translation>%1 steps off the 16ths%2 moved to the nearest 16th</translation>
    </message>
    <message>
        <source>16分の位置にないステップ %1個%2を近い16分へ移しました（うち%3行は別の行と重なり、1行にまとめました）</source>
        <translation>%1 steps off the 16ths%2 moved to the nearest 16th (%3 rows met another row and were merged)</translation>
    </message>
    <message>
        <source>ホールド・ロールの終点 %1個%2は保持されません（始点はステップになります）</source>
        <translation>%1 hold or roll ends%2 not kept (their starts become steps)</translation>
    </message>
    <message>
        <source>終点のないホールド・ロール %1個%2は、StepMania と同じくノートにしません</source>
        <translation>%1 holds or rolls without an end%2 are not notes, as in StepMania</translation>
    </message>
    <message>
        <source>地雷</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>リフト</source>
        <translation>Lift</translation>
    </message>
    <message>
        <source>フェイク</source>
        <translation>Fake</translation>
    </message>
    <message>
        <source>キー音</source>
        <translation>Keysound</translation>
    </message>
    <message>
        <source>ノートの属性</source>
        <translation>Note attribute</translation>
    </message>
    <message>
        <source>その他のノート</source>
        <translation>Other note</translation>
    </message>
    <message>
        <source>999小節より後の%1小節（ノート%2個）は保持されません</source>
        <translation>%1 bars after bar 999 (%2 notes) not kept</translation>
    </message>
    <message>
        <source>ステップバトル</source>
        <translation>Step Battle</translation>
    </message>
    <message>
        <source>シングルの2P側</source>
        <translation>2P side of Single</translation>
    </message>
    <message>
        <source>使えない文字</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>読みの表記</source>
        <translation>Transliteration</translation>
    </message>
    <message>
        <source>副題</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>難易度名</source>
        <translation>Difficulty name</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>曲</source>
        <translation>Song</translation>
    </message>
    <message>
        <source>オフセット</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>読めない値</source>
        <translation>Unreadable value</translation>
    </message>
    <message>
        <source>使えないテンポ</source>
        <translation>Unusable tempo</translation>
    </message>
    <message>
        <source>テンポの順序</source>
        <translation>Tempo order</translation>
    </message>
    <message>
        <source>列数の違う行</source>
        <translation>Row width</translation>
    </message>
    <message>
        <source>判定されないステップ</source>
        <translation>Unjudged step</translation>
    </message>
    <message>
        <source>16分への移動</source>
        <translation>Moved to a 16th</translation>
    </message>
    <message>
        <source>ホールド・ロールの終点</source>
        <translation>Hold or roll end</translation>
    </message>
    <message>
        <source>終点のないホールド</source>
        <translation>Hold without end</translation>
    </message>
    <message>
        <source>999小節より後</source>
        <translation>After bar 999</translation>
    </message>
</context>
<context>
    <name>Voske::SmReportDialog</name>
    <message>
        <source>SM形式の読み込み - %1</source>
        <translation>Reading an SM File - %1</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>小節</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>この譜面形式で表せない次の%1種類は、移すか除くかして読み込みました。</source>
        <translation>These %1 kinds of things a chart file cannot hold were moved or left out.</translation>
    </message>
    <message>
        <source>%1
小節：%2</source>
        <translation>%1
Bars: %2</translation>
    </message>
    <message>
        <source>すべてコピー(&amp;C)</source>
        <translation>&amp;Copy All</translation>
    </message>
</context>
<context>
    <name>Voske::SmSongChartsDialog</name>
    <message>
        <source>同じ曲の譜面</source>
        <translation>Charts of the Same Song</translation>
    </message>
    <message>
        <source>一緒に書き出す譜面(&amp;C):</source>
        <translation>&amp;Charts to export with it:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Voske::SmSongFiles</name>
    <message>
        <source>譜面ごとにテンポかオフセットが違うため、.sm には書き出せません。.ssc に書き出してください</source>
        <translation>The charts differ in tempo or offset, so they cannot be written as .sm. Write them as .ssc</translation>
    </message>
    <message>
        <source>次のファイルは書き込まれたままです: %1</source>
        <translation>These files remain written: %1</translation>
    </message>
    <message>
        <source>読み込める譜面がありません（読み込めるのは dance-single、dance-couple、dance-double です）</source>
        <translation>No chart can be read (dance-single, dance-couple and dance-double can)</translation>
    </message>
</context>
<context>
    <name>Voske::SongDraft</name>
    <message>
        <source>曲を読み込んでいます。読み終わってからもう一度選んでください。</source>
        <translation>The song is still being read. Choose this again once it is read.</translation>
    </message>
    <message>
        <source>譜面にテンポがないため、曲の行がわかりません。先にテンポとオフセットを設定してください。</source>
        <translation>The chart has no tempo, so the song&apos;s rows are not known. Set the tempo and offset first.</translation>
    </message>
    <message>
        <source>譜面のテンポ「%1」が正の数ではないため、曲の行がわかりません。</source>
        <translation>The chart&apos;s tempo &quot;%1&quot; is not a positive number, so the song&apos;s rows are not known.</translation>
    </message>
    <message>
        <source>下書き</source>
        <translation>Draft</translation>
    </message>
</context>
<context>
    <name>Voske::SongForSm</name>
    <message>
        <source>オフセットが大きすぎるため、曲は設定していません</source>
        <translation>The offset is too large, so no song was set</translation>
    </message>
    <message>
        <source>#MUSIC の「%1」は譜面のフォルダの外を指すため、曲は設定していません</source>
        <translation>&quot;%1&quot; of #MUSIC points outside the chart&apos;s folder, so no song was set</translation>
    </message>
    <message>
        <source>#MUSIC の「%1」が見つかりません</source>
        <translation>&quot;%1&quot; of #MUSIC was not found</translation>
    </message>
    <message>
        <source>#MUSIC がありません</source>
        <translation>There is no #MUSIC</translation>
    </message>
    <message>
        <source>。曲は設定していません</source>
        <translation>. No song was set</translation>
    </message>
    <message>
        <source>。フォルダの「%1」を曲にしました</source>
        <translation>. The folder&apos;s &quot;%1&quot; was made the song</translation>
    </message>
</context>
<context>
    <name>Voske::SongLimits</name>
    <message>
        <source>サンプリング周波数 %1 Hz の音声は使えません（%2～%3 Hz）</source>
        <translation>Songs sampled at %1 Hz cannot be used (%2 to %3 Hz can)</translation>
    </message>
    <message>
        <source>%1分を超える音声は使えません</source>
        <translation>Songs longer than %1 minutes cannot be used</translation>
    </message>
</context>
<context>
    <name>Voske::SongMusicDialog</name>
    <message>
        <source>音声ファイルの設定</source>
        <translation>Song File</translation>
    </message>
    <message>
        <source>音声ファイル(&amp;F):</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>オフセット(&amp;O):</source>
        <translation>&amp;Offset:</translation>
    </message>
    <message>
        <source>曲の中で1小節目が始まる時刻（負の値も可）</source>
        <translation>Where bar 1 begins in the song (may be negative)</translation>
    </message>
    <message>
        <source>曲の音量(&amp;V):</source>
        <translation>Song &amp;volume:</translation>
    </message>
    <message>
        <source>ティックの音量(&amp;T):</source>
        <translation>&amp;Tick volume:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>音声ファイルの選択</source>
        <translation>Choose a Song File</translation>
    </message>
    <message>
        <source>音声ファイル(*.ogg;*.mp3;*.flac;*.wav)|*.ogg;*.mp3;*.flac;*.wav;*.OGG;*.MP3;*.FLAC;*.WAV</source>
        <translation>Audio files (*.ogg;*.mp3;*.flac;*.wav)|*.ogg;*.mp3;*.flac;*.wav;*.OGG;*.MP3;*.FLAC;*.WAV</translation>
    </message>
    <message>
        <source>音声ファイル「%1」が見つかりません。</source>
        <translation>The song file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>入力の遅れ(&amp;L):</source>
        <translation>Input &amp;latency:</translation>
    </message>
</context>
<context>
    <name>Voske::SongSettings</name>
    <message>
        <source>譜面ファイルのパス「%1」は設定ファイルに記録できない文字を含むため、曲を設定できません。</source>
        <translation>The chart file&apos;s path &quot;%1&quot; has characters the settings file cannot hold, so no song can be set for it.</translation>
    </message>
    <message>
        <source>音声ファイルのパス「%1」は設定ファイルに記録できない文字を含むため、設定できません。</source>
        <translation>The song file&apos;s path &quot;%1&quot; has characters the settings file cannot hold, so it cannot be set.</translation>
    </message>
</context>
<context>
    <name>Voske::SongStreamPlugin</name>
    <message>
        <source>音声の読み込み部品 %1 を読み込めません: %2</source>
        <translation>Cannot load the song decoder %1: %2</translation>
    </message>
    <message>
        <source>%1 は音声の読み込み部品ではありません。</source>
        <translation>%1 is not a song decoder.</translation>
    </message>
    <message>
        <source>音声の読み込み部品 %1 が見つかりません (%2)。</source>
        <translation>The song decoder %1 was not found (%2).</translation>
    </message>
</context>
<context>
    <name>Voske::SongSync</name>
    <message>
        <source>曲が設定されていません。「曲(S)」→「音声ファイルの設定(M)...」で曲を設定してください。</source>
        <translation>The chart has no song. Choose one with Song → Song File...</translation>
    </message>
    <message>
        <source>曲を読めませんでした: %1</source>
        <translation>The song could not be read: %1</translation>
    </message>
    <message>
        <source>譜面にステップがないため、曲に合わせられません。</source>
        <translation>The chart has no steps, so it cannot be fitted to the song.</translation>
    </message>
    <message>
        <source>テンポの適用</source>
        <translation>Apply Tempo</translation>
    </message>
    <message>
        <source>譜面にテンポがないため、1拍の長さがわかりません。</source>
        <translation>The chart has no tempo, so the length of a beat is not known.</translation>
    </message>
    <message>
        <source>譜面のテンポ「%1」が正の数ではないため、1拍の長さがわかりません。</source>
        <translation>The chart&apos;s tempo &quot;%1&quot; is not a positive number, so the length of a beat is not known.</translation>
    </message>
    <message>
        <source>オフセットを1拍後へ</source>
        <translation>Offset One Beat Later</translation>
    </message>
    <message>
        <source>オフセットを1拍前へ</source>
        <translation>Offset One Beat Earlier</translation>
    </message>
    <message>
        <source>オフセットを%1拍動かす</source>
        <translation>Move Offset by %1 Beats</translation>
    </message>
    <message>
        <source>この読み方がどれだけ確かかはわかりません。</source>
        <translation>How sure this reading is, is not known.</translation>
    </message>
    <message>
        <source>譜面のステップが曲とほとんど合いません。</source>
        <translation>The chart&apos;s steps hardly match the song.</translation>
    </message>
    <message>
        <source>ほかの読み方（テンポ %1、確からしさ %2）と同じくらいの確からしさです。</source>
        <translation>This reading is no surer than another (tempo %1, confidence %2).</translation>
    </message>
    <message>
        <source>オフセット %1 ms は使えません。</source>
        <translation>The offset %1 ms cannot be used.</translation>
    </message>
    <message>
        <source>オフセットに反映</source>
        <translation>Apply to Offset</translation>
    </message>
</context>
<context>
    <name>Voske::StepDraft</name>
    <message>
        <source>テンポは %1 から %2 の数で指定してください。</source>
        <translation>Give a tempo from %1 to %2.</translation>
    </message>
    <message>
        <source>ステップ数か1小節あたりのステップ数を指定してください。</source>
        <translation>Give a number of steps or of steps per bar.</translation>
    </message>
    <message>
        <source>範囲が曲の外にあります。</source>
        <translation>The range lies outside the song.</translation>
    </message>
</context>
<context>
    <name>Voske::StepDraftDialog</name>
    <message>
        <source>曲から下書き</source>
        <translation>Draft from Song</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>譜面ビューの選択範囲(&amp;S)</source>
        <translation>Chart view &amp;selection</translation>
    </message>
    <message>
        <source>小節から曲の終わりまで(&amp;B):</source>
        <translation>From &amp;bar to the song&apos;s end:</translation>
    </message>
    <message>
        <source>密度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>ステップ数(&amp;N):</source>
        <translation>&amp;Number of steps:</translation>
    </message>
    <message>
        <source>1小節あたり(&amp;P):</source>
        <translation>&amp;Per bar:</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>クロスオーバーを使う(&amp;C)</source>
        <translation>Use &amp;crossovers</translation>
    </message>
    <message>
        <source>踏み替えを使う(&amp;F)</source>
        <translation>Use &amp;footswitches</translation>
    </message>
    <message>
        <source>範囲内のステップを置き換える(&amp;R)</source>
        <translation>&amp;Replace the steps in the range</translation>
    </message>
    <message>
        <source>プレビュー(&amp;V)</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>この範囲の曲には、ステップを置ける音がありません。</source>
        <translation>The song has no attack in this range to put a step on.</translation>
    </message>
    <message>
        <source>%1 個のステップを下書きしました。</source>
        <translation>Drafted %1 steps.</translation>
    </message>
</context>
<context>
    <name>Voske::StepStatistics</name>
    <message>
        <source>計測中</source>
        <translation>Counting</translation>
    </message>
    <message>
        <source>計測完了</source>
        <translation>Counted</translation>
    </message>
    <message>
        <source>通常 </source>
        <translation>Normal </translation>
    </message>
</context>
<context>
    <name>Voske::StepStatisticsDialog</name>
    <message>
        <source>ステップ情報</source>
        <translation>Step Statistics</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>テクニック</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>ストリーム</source>
        <translation>Streams</translation>
    </message>
    <message>
        <source>クロスオーバー %1、フットスイッチ %2、サイドスイッチ %3、縦連 %4、ブラケット %5、ダブルステップ %6</source>
        <translation>crossovers %1, footswitches %2, sideswitches %3, jacks %4, brackets %5, doublesteps %6</translation>
    </message>
    <message>
        <source>ストリームなし</source>
        <translation>no stream</translation>
    </message>
    <message>
        <source>（16分 %1 小節、8分 %2 小節、休み %3 小節）</source>
        <translation> (16ths %1 bars, 8ths %2 bars, breaks %3 bars)</translation>
    </message>
    <message>
        <source>密度: 最大 %1 歩/秒（小節 %2）、平均 %3 歩/秒</source>
        <translation>density: peak %1 steps/s (bar %2), average %3 steps/s</translation>
    </message>
    <message>
        <source>曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>アーティスト</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>制作者</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>%1P : %2 コンボ/スコア %3</source>
        <translation>%1P : %2 Combo/Score %3</translation>
    </message>
    <message>
        <source>プレイヤー : %1</source>
        <translation>Player : %1</translation>
    </message>
    <message>
        <source>モード : %1</source>
        <translation>Mode : %1</translation>
    </message>
    <message>
        <source>レベル : %1</source>
        <translation>Level : %1</translation>
    </message>
    <message>
        <source>テンポ : %1 bpm</source>
        <translation>Tempo : %1 bpm</translation>
    </message>
</context>
<context>
    <name>Voske::Tempo</name>
    <message>
        <source>%1 から %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>テンポ %1 は %2 BPM の範囲にないため使えません。</source>
        <translation>The tempo %1 is not from %2 BPM, so it cannot be used.</translation>
    </message>
</context>
<context>
    <name>Voske::Tool</name>
    <message>
        <source>ファイル読み込みに失敗しました。 (%1)</source>
        <translation>The file could not be read. (%1)</translation>
    </message>
    <message>
        <source>譜面 %1: 読み込めない譜面: %2</source>
        <translation>chart %1: unreadable chart: %2</translation>
    </message>
    <message>
        <source>譜面にステップがないため、曲に合わせられません。</source>
        <translation>The chart has no steps, so it cannot be fitted to the song.</translation>
    </message>
    <message>
        <source>フォルダがありません</source>
        <translation>There is no such folder</translation>
    </message>
</context>
<context>
    <name>Voske::VersionDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ユーザー名</source>
        <translation>User name</translation>
    </message>
</context>
<context>
    <name>Voske::WavFile</name>
    <message>
        <source>%1 は書けません: WAV ファイルには長すぎます。</source>
        <translation>Cannot write %1: too long for a WAV file.</translation>
    </message>
</context>
</TS>
